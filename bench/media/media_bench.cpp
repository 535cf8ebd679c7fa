// Time to the first video frame of a file played through the module's video holders from the file cache,
// against the same file played from a local path, in one process; and the network requests a cache hit makes.
//
//   build/<dir>/bench/media/plyx_bench_media [--runs N] [--video big.mp4]
//
// Targets: ratio (cached / local) at most 1.2; 0 requests. Prints its results and exits 0.
#include "bench_stats.h"

#include <services/cached_video_player_service.h>

#include <plyx/testing/fixture_backend.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using plyx::bench::median;

using namespace plyx;

namespace {

// Runs the event loop in slices of at most 1 ms and checks `done` before each slice, so signals
// and coroutine steps can arrive while the caller waits. It returns false once more than
// `timeoutMs` have passed with `done` still false. Because the check comes before the clock test,
// a condition that is already true returns true even with a timeout of 0.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Keeps the event loop turning for `ms` and flushes deferred deletions on every pass. Plain
// processEvents does not deliver DeferredDelete events, so without the flush, objects a run
// dropped with deleteLater could outlive it and weigh on the next timed run.
void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Through the module: videoPlayerNotifierProvider (file cache look-up, controller, initialisation, play).
double firstFrameThroughHolders(state::ProviderContainer& container, const QString& address) {
    QElapsedTimer clock;
    clock.start();
    const auto provider = videoPlayerNotifierProvider(address);
    // The listener is held for the whole measurement. Its callback does nothing, because the wait
    // below reads the provider itself.
    auto watcher = container.listen(provider, [](const auto&) {});
    VideoController* controller = nullptr;
    const bool shown = waitUntil(
        [&] {
            // The provider is read only until a controller is found. An error ends the wait at
            // once with the controller still null, so the function returns -1 instead of waiting
            // out the 20 s.
            if (!controller) {
                const auto value = container.read(provider);
                if (value.hasError())
                    return true;
                if (value.hasValue() && !value.isLoading())
                    controller = value.value()->get();
            }
            return controller && controller->frameCount() > 0;
        },
        20000);
    // The clock is read right after the wait, so the time covers the provider's cache look-up and
    // initialisation as well as the first frame. The result is -1 when the provider failed or no
    // frame showed within 20 s.
    const double ms = clock.nsecsElapsed() / 1e6;
    return shown && controller ? ms : -1;
}

// The same steps on a controller made straight from the local file.
double firstFrameFromLocalPath(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    // The clock starts before the controller is made, so construction counts here just as it does
    // on the holders' path.
    auto controller = VideoController::file(path);
    bool ended = false;
    bool ok = false;
    // The coroutine sets `ok` only when initialize returned, and sets `ended` either way, so the
    // wait below also stops on a failed initialisation. `running` holds the task while the event
    // loop drives it.
    auto initialise = [&]() -> QCoro::Task<> {
        try {
            co_await controller->initialize();
            ok = true;
        } catch (...) {
        }
        ended = true;
    };
    auto running = initialise();
    waitUntil([&] { return ended; }, 20000);
    if (!ok)
        return -1;
    controller->setLooping(true);
    controller->setVolume(0);
    controller->play();
    const bool shown = waitUntil([&] { return controller->frameCount() > 0; }, 20000);
    const double ms = clock.nsecsElapsed() / 1e6;
    // Release comes after the clock is read, so teardown is not part of the measured time.
    controller->release();
    return shown ? ms : -1;
}

} // namespace

int main(int argc, char** argv) {
    // The defaults apply only when the environment does not already set these variables. They must
    // be in place before QGuiApplication is constructed, since it reads them then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption("runs", "Timed runs of each kind.", "N", "9");
    const QCommandLineOption videoOption("video", "Video of the fixture backend.", "NAME", "big.mp4");
    parser.addOptions({runsOption, videoOption});
    parser.process(app);
    // A --runs value that is not a number, or is below 1, gives a single run.
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const QString video = parser.value(videoOption);
    const QString localPath = QStringLiteral(PLYX_FIXTURE_MEDIA_DIR "/") + video;

    testing::FixtureBackend backend;
    // A backend that does not start, like a file that never reaches the cache, prints a line and
    // still exits 0.
    if (!backend.start()) {
        std::printf("media bench: the fixture backend did not start\n");
        return 0;
    }
    const QString address = backend.baseUrl() + "/media/" + video;

    QTemporaryDir cacheDir;
    media_cache::MediaCache cache(cacheDir.path());
    // The container resolves mediaCacheProvider to this cache, so the holders look files up in the
    // temporary directory that is filled below.
    state::ProviderContainer container(nullptr, {mediaCacheProvider.overrideWithValue(&cache)});

    // Fill the cache the way a first visit does, and warm the media pipeline up on both paths.
    bool cached = false;
    // The connection is made before fetch so the fileCached signal cannot be missed.
    QObject::connect(&cache, &media_cache::MediaCache::fileCached, &app, [&] { cached = true; });
    cache.fetch(QUrl(address));
    if (!waitUntil([&] { return cached; }, 30000)) {
        std::printf("media bench: %s did not reach the file cache\n", qPrintable(video));
        return 0;
    }
    // Both warm-up results are discarded.
    firstFrameFromLocalPath(localPath);
    firstFrameThroughHolders(container, address);
    settle(200);

    // The backend is reset after the cache fill and the warm-ups, before the timed runs whose
    // requests are counted below.
    backend.reset();
    std::vector<double> throughCache;
    std::vector<double> local;
    for (int i = 0; i < runs; ++i) {
        // Alternate, so drift of the machine weighs on both alike.
        const double a = firstFrameThroughHolders(container, address);
        settle(100);
        const double b = firstFrameFromLocalPath(localPath);
        settle(100);
        // If either side shows no frame, the whole pair is dropped. This keeps both vectors the
        // same length, so the two medians come from the same runs.
        if (a < 0 || b < 0) {
            std::printf("media bench: run %d showed no frame\n", i + 1);
            continue;
        }
        throughCache.push_back(a);
        local.push_back(b);
    }
    int requests = 0;
    // Only requests whose path starts with /media/ are counted; the bool adds 1 or 0.
    for (const auto& request : backend.requests())
        requests += QString::fromStdString(request["path"].get<std::string>()).startsWith("/media/");

    std::printf("media bench: %s, %d runs of each\n", qPrintable(video), runs);
    // When every run was dropped there is nothing to take a median of, so the program stops here,
    // still with exit 0.
    if (throughCache.empty()) {
        std::printf("no run showed a frame\n");
        return 0;
    }
    const double cachedMs = median(throughCache);
    const double localMs = median(local);
    const double ratio = cachedMs / localMs;
    std::printf("first frame, cached file through the video holders: median %.1f ms (min %.1f, max %.1f)\n",
                cachedMs, *std::min_element(throughCache.begin(), throughCache.end()),
                *std::max_element(throughCache.begin(), throughCache.end()));
    std::printf("first frame, same file from its local path:          median %.1f ms (min %.1f, max %.1f)\n",
                localMs, *std::min_element(local.begin(), local.end()),
                *std::max_element(local.begin(), local.end()));
    // Example: a cached median of 120 ms against a local one of 100 ms gives 1.20, which prints
    // "ok" because the test is <=.
    std::printf("ratio cached / local: %.2f (target <= 1.2) %s\n", ratio,
                ratio <= 1.2 ? "ok" : "OVER TARGET");
    std::printf("network requests on cache hits: %d (target 0) %s\n", requests,
                requests == 0 ? "ok" : "OVER TARGET");
    return 0;
}
