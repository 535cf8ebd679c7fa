// The cached-file and video holders over the fixture backend's generated videos: what is looked up, what is
// downloaded, what plays, and when controllers are released.
#include <plyx/testing/event_loop.h>

#include <services/cached_video_player_service.h>

#include <plyx/testing/fixture_backend.h>

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace plyx;
using plyx::testing::run;
using plyx::testing::waitUntil;

namespace {

// Hands out the real service's controllers and remembers them, so a test can follow one that no holder
// publishes.
class RecordingService : public VideoPlayerService {
public:
    // The fixture owns the cache; it must outlive this service, which is why TearDown resets the
    // cache only after the service.
    explicit RecordingService(media_cache::MediaCache* cache)
        : m_inner(cache) {}
    // The real service does the work; the controller is recorded only when the call returns one,
    // so a refused address leaves `made` unchanged. The QPointer turns null once the controller
    // object is deleted, letting a test tell deletion apart from release.
    QCoro::Task<std::shared_ptr<VideoController>> getControllerForVideo(QString address) override {
        auto controller = co_await m_inner.getControllerForVideo(address);
        made.emplace_back(controller.get());
        co_return controller;
    }
    // Controllers in the order they were made, so front() is the first one any holder asked for.
    std::vector<QPointer<VideoController>> made;

private:
    CachedVideoPlayerService m_inner;
};

// One backend serves the whole suite, while each test gets its own temporary cache directory,
// cache, recording service and provider container.
class VideoHoldersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new plyx::testing::FixtureBackend;
        ASSERT_TRUE(backend->start());
    }
    static void TearDownTestSuite() {
        delete backend;
        backend = nullptr;
    }

    // Resetting the backend clears the requests it recorded, so the counts in a test cover only
    // that test.
    void SetUp() override {
        ASSERT_NE(backend, nullptr);
        backend->reset();
        ASSERT_TRUE(cacheDir.isValid());
        cache = std::make_unique<media_cache::MediaCache>(cacheDir.path());
        service = std::make_shared<RecordingService>(cache.get());
        // The container's cache and video service are replaced, so every holder a test reads uses
        // this test's cache and records its controllers in `service`.
        container = std::make_unique<state::ProviderContainer>(
            nullptr, std::vector<state::Override>{mediaCacheProvider.overrideWithValue(cache.get()),
                                                  videoPlayerRepositoryProvider.overrideWithValue(service)});
        // Controllers alive before the test; TearDown and the leak checks compare against this
        // number, not against zero.
        baseline = VideoController::activeCount();
    }

    // The order matters: dropping the container disposes the holders and lets go of their
    // controllers, dropping the service removes the last shared owners, and only then can the
    // count fall back to the baseline. The cache goes last because the holders and service were
    // built over it.
    void TearDown() override {
        container.reset();
        service.reset();
        EXPECT_TRUE(waitUntil([&] { return VideoController::activeCount() == baseline; }, 2000))
            << "a video controller was never released: " << VideoController::activeCount() << " controllers, "
            << baseline << " before";
        cache.reset();
    }

    static QString media(const char* name) { return backend->baseUrl() + "/media/" + name; }

    // Requests the backend received for one media file.
    static int requestsFor(const char* name) {
        int count = 0;
        for (const auto& request : backend->requests())
            count += request["path"] == std::string("/media/") + name;
        return count;
    }

    void cacheFile(const QString& address) {
        // The spy exists before the fetch, so a fileCached signal sent early is not missed; any
        // file reaching the cache ends the wait.
        QSignalSpy cached(cache.get(), &media_cache::MediaCache::fileCached);
        cache->fetch(QUrl(address));
        ASSERT_TRUE(waitUntil([&] { return cached.count() > 0; })) << "the download did not complete";
    }

    // The empty callback matters less than the subscription it returns: the holder lives while the
    // subscription does and may be disposed once it is gone.
    template <class P> auto watch(const P& provider) {
        return container->listen(provider, [](const auto&) {});
    }

    template <class P> auto waitForResult(const P& provider) {
        // On timeout the failure is recorded but the still-loading value is returned, so the
        // caller's own checks still run.
        EXPECT_TRUE(waitUntil([&] { return !container->read(provider).isLoading(); })) << "still loading";
        return container->read(provider);
    }

    static inline plyx::testing::FixtureBackend* backend = nullptr;
    QTemporaryDir cacheDir;
    std::unique_ptr<media_cache::MediaCache> cache;
    std::shared_ptr<RecordingService> service;
    std::unique_ptr<state::ProviderContainer> container;
    int baseline = 0;
};

// --- cachedFileProvider ---------------------------------------------------------------------------------

TEST_F(VideoHoldersTest, FirstVisitAnswersNoneAndDownloadsOnceThenANewHolderFindsTheFile) {
    const QString address = media("squat.mp4");
    // The spy is made before any watcher so the download that the first visit starts is counted.
    QSignalSpy cached(cache.get(), &media_cache::MediaCache::fileCached);
    {
        auto first = watch(cachedFileProvider(address));
        auto second = watch(cachedFileProvider(address)); // the same holder: one look-up, one download
        const auto result = waitForResult(cachedFileProvider(address));
        ASSERT_TRUE(result.hasValue());
        EXPECT_FALSE(result.value()->has_value()) << "an uncached address has no file on its first visit";
        // The holder answered while the download it started was still running.
        EXPECT_TRUE(cache->isFetching(QUrl(address)));
        ASSERT_TRUE(waitUntil([&] { return cached.count() == 1; }));
        // The download has ended and no other runs: every request for the file has been answered.
        EXPECT_FALSE(cache->isFetching(QUrl(address)));
        EXPECT_EQ(requestsFor("squat.mp4"), 1);
        // The holder keeps its answer while it lives.
        EXPECT_FALSE(container->read(cachedFileProvider(address)).value()->has_value());
    }
    // Disposal happens after the watchers leave, not inside their destruction, so the test waits
    // for it.
    EXPECT_TRUE(waitUntil([&] { return !container->exists(cachedFileProvider(address)); }))
        << "the holder outlived its watchers";

    // A new holder looks the address up again and finds the file downloaded earlier.
    auto again = watch(cachedFileProvider(address));
    const auto result = waitForResult(cachedFileProvider(address));
    ASSERT_TRUE(result.hasValue() && result.value()->has_value());
    const QFileInfo file((*result.value())->localPath);
    EXPECT_TRUE(file.absoluteFilePath().startsWith(QFileInfo(cacheDir.path()).absoluteFilePath()));
    // The cached copy has the same size as the source file the backend serves.
    EXPECT_EQ(file.size(), QFileInfo(QStringLiteral(PLYX_FIXTURE_MEDIA_DIR "/squat.mp4")).size());
    EXPECT_EQ(requestsFor("squat.mp4"), 1) << "a cached file was downloaded again";
}

// --- CachedVideoPlayerService ---------------------------------------------------------------------------

TEST_F(VideoHoldersTest, ServicePlaysTheCachedFileOrStreamsAndDownloads) {
    const QString cachedAddress = media("plank.mp4");
    cacheFile(cachedAddress);
    // Forgets the download's request, so the zero count below covers only the service calls.
    backend->reset();
    CachedVideoPlayerService real(cache.get());

    // The service is called directly, without the container or any holder.
    auto hit = plyx::testing::run(real.getControllerForVideo(cachedAddress));
    ASSERT_TRUE(cache->lookup(QUrl(cachedAddress)));
    EXPECT_EQ(hit->source(), QUrl::fromLocalFile(cache->lookup(QUrl(cachedAddress))->localPath));
    EXPECT_FALSE(hit->isInitialized()) << "the service hands out controllers uninitialised";

    const QString missAddress = media("bridge.mp4");
    auto miss = plyx::testing::run(real.getControllerForVideo(missAddress));
    // On a miss the controller streams the remote address itself.
    EXPECT_EQ(miss->source(), QUrl(missAddress));
    EXPECT_TRUE(cache->isFetching(QUrl(missAddress))) << "a miss starts the download for the next time";
    // No request for the cached file proves the hit played from disk.
    EXPECT_EQ(requestsFor("plank.mp4"), 0);
}

TEST_F(VideoHoldersTest, ServiceRefusesAddressesItCannotPlay) {
    CachedVideoPlayerService real(cache.get());
    // Empty, blank, scheme-less, host-less and path-only addresses must all fail the same way;
    // run() rethrows the task's exception, so a returned controller means the address was
    // accepted.
    for (const char* address : {"", "   ", "no address", "http://", "://127.0.0.1/media/squat.mp4"}) {
        try {
            plyx::testing::run(real.getControllerForVideo(QString::fromUtf8(address)));
            ADD_FAILURE() << "a controller for '" << address << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Failed to load video") << address;
        }
    }
}

// --- videoPlayerNotifierProvider ------------------------------------------------------------------------

TEST_F(VideoHoldersTest, WatchersOfOneAddressShareOneReadyControllerReleasedWithTheLast) {
    const QString address = media("lunge.mp4");
    // Each subscription is held through a pointer so it can be dropped at a chosen point below.
    auto first = std::make_unique<state::Subscription>(watch(videoPlayerNotifierProvider(address)));
    auto second = std::make_unique<state::Subscription>(watch(videoPlayerNotifierProvider(address)));
    auto other =
        std::make_unique<state::Subscription>(watch(videoPlayerNotifierProvider(media("stretch.mp4"))));

    const auto result = waitForResult(videoPlayerNotifierProvider(address));
    ASSERT_TRUE(result.hasValue()) << result.errorText();
    // A QPointer, so the checks below see it as null if the controller is deleted rather than only
    // released.
    QPointer<VideoController> controller = result.value()->get();
    // The holder hands out a controller that is initialised, looping, silent at volume 0 and
    // already playing.
    EXPECT_TRUE(controller->isInitialized());
    EXPECT_TRUE(controller->isLooping());
    EXPECT_EQ(controller->volume(), 0.0);
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_TRUE(waitUntil([&] { return controller->frameCount() > 3; })) << "no frames were decoded";

    const auto otherResult = waitForResult(videoPlayerNotifierProvider(media("stretch.mp4")));
    ASSERT_TRUE(otherResult.hasValue()) << otherResult.errorText();
    QPointer<VideoController> otherController = otherResult.value()->get();
    EXPECT_NE(otherController.data(), controller.data()) << "another address shares the controller";
    // Two watchers of lunge.mp4 plus one of stretch.mp4 yield two controllers: the shared holder
    // asked the service once.
    EXPECT_EQ(service->made.size(), 2u) << "one controller per address";

    // The other address's controller, left just after, is released after anything that leaving `first` set
    // off.
    first.reset();
    other.reset();
    // Deletion and release both count as released here.
    ASSERT_TRUE(waitUntil([&] { return !otherController || otherController->isReleased(); }));
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->isReleased()) << "released while a watcher remains";
    EXPECT_TRUE(controller->isPlaying());

    second.reset();
    EXPECT_TRUE(waitUntil([&] { return !controller || controller->isReleased(); }))
        << "the last watcher left, the controller stayed";
    // With its last watcher gone the holder itself is disposed.
    EXPECT_FALSE(container->exists(videoPlayerNotifierProvider(address)));
}

TEST_F(VideoHoldersTest, ControllerOfAHolderDisposedWhileInitialisingIsReleasedWhenInitialisationEnds) {
    // Delays the backend's answer for this file by 1500 ms, long enough for the holder to be
    // disposed before initialisation ends.
    backend->setFault({{"method", "GET"}, {"path", "/media/pushup.mp4"}, {"delay_ms", 1500}});
    const QString address = media("pushup.mp4");
    {
        auto watcher = watch(videoPlayerNotifierProvider(address));
        // The watcher leaves as soon as a controller exists, which is while initialisation is
        // still waiting on the delay.
        ASSERT_TRUE(waitUntil([&] { return !service->made.empty(); }));
    }
    QPointer<VideoController> controller = service->made.front();
    ASSERT_TRUE(controller);
    // Listening starts before disposal so the end of initialisation is caught whenever it comes.
    QSignalSpy ended(controller.data(), &VideoController::initializationEnded);
    ASSERT_TRUE(waitUntil([&] { return !container->exists(videoPlayerNotifierProvider(address)); }))
        << "the holder was not disposed";
    // If initialisation had already ended, the test would not exercise disposal during
    // initialisation.
    ASSERT_TRUE(controller && !controller->isInitialized() && !controller->isReleased())
        << "the delay did not hold the initialisation up";

    // Up to 15 seconds, more than the 1500 ms delay plus decoding start-up.
    ASSERT_TRUE(waitUntil([&] { return ended.count() > 0; }, 15000)) << "initialisation never ended";
    EXPECT_TRUE(waitUntil([&] { return !controller || controller->isReleased(); }))
        << "the initialised controller was left behind";
    EXPECT_TRUE(waitUntil([&] { return VideoController::activeCount() == baseline; }))
        << VideoController::activeCount() << " controllers, " << baseline << " before";
}

TEST_F(VideoHoldersTest, AnAddressThatCannotPlayEndsInErrorWithoutLeaking) {
    // A port on which nothing listens, so the connection itself fails.
    const QString unreachable =
        QStringLiteral("http://127.0.0.1:%1/media/squat.mp4").arg(plyx::testing::FixtureBackend::deadPort());
    const QString missing = media("missing.mp4");
    // An address with no server, one the backend has no file for, and an empty address; each
    // watcher is dropped at the end of its turn.
    for (const QString& address : {unreachable, missing, QString()}) {
        auto watcher = watch(videoPlayerNotifierProvider(address));
        const auto result = waitForResult(videoPlayerNotifierProvider(address));
        EXPECT_TRUE(result.hasError()) << address.toStdString();
    }
    // No failed address may leave a controller behind.
    EXPECT_TRUE(waitUntil([&] { return VideoController::activeCount() == baseline; }))
        << VideoController::activeCount() << " controllers, " << baseline << " before";
}

TEST_F(VideoHoldersTest, ACacheHitPlaysTheLocalFileWithoutTheNetwork) {
    const QString address = media("bridge.mp4");
    cacheFile(address);
    // Clears the download's request so that any request seen below came from playback.
    backend->reset();

    auto watcher = watch(videoPlayerNotifierProvider(address));
    const auto result = waitForResult(videoPlayerNotifierProvider(address));
    ASSERT_TRUE(result.hasValue()) << result.errorText();
    VideoController* controller = result.value()->get();
    EXPECT_TRUE(controller->source().isLocalFile());
    EXPECT_TRUE(waitUntil([&] { return controller->frameCount() > 3; })) << "the local file did not play";
    // Counts every path, not only the media file.
    EXPECT_EQ(backend->requests().size(), 0u);
}

TEST_F(VideoHoldersTest, AMissStreamsFromTheNetworkAndFillsTheCache) {
    const QString address = media("squat.mp4");
    // The spy is made first so the download started by the miss is counted.
    QSignalSpy cached(cache.get(), &media_cache::MediaCache::fileCached);

    auto watcher = watch(videoPlayerNotifierProvider(address));
    const auto result = waitForResult(videoPlayerNotifierProvider(address));
    ASSERT_TRUE(result.hasValue()) << result.errorText();
    VideoController* controller = result.value()->get();
    EXPECT_EQ(controller->source(), QUrl(address));
    EXPECT_TRUE(waitUntil([&] { return controller->frameCount() > 3; })) << "the stream did not play";
    // The miss both streams and starts the download that fills the cache.
    EXPECT_TRUE(waitUntil([&] { return cached.count() == 1; })) << "the file never reached the cache";
    EXPECT_TRUE(cache->lookup(QUrl(address)));
}

// --- VideoController ------------------------------------------------------------------------------------

// showFirstFrame gives a never-played video its first frame, silently, and holds it paused at the start,
// whether it is asked for before or after loading ends; play() then plays on with sound.
TEST_F(VideoHoldersTest, AControllerShowsItsFirstFrameWithoutPlaying) {
    // Both orders are tried: first frame asked for before initialise() and after it.
    for (const bool beforeLoading : {true, false}) {
        SCOPED_TRACE(beforeLoading ? "asked before loading" : "asked once loaded");
        auto controller = VideoController::network(QUrl(media("lunge.mp4")));
        // The controller's QMediaPlayer child, read directly to check its paused state and audio
        // output.
        auto* pipeline = controller->findChild<QMediaPlayer*>();
        ASSERT_NE(pipeline, nullptr);
        if (beforeLoading)
            controller->showFirstFrame();
        // run() waits for initialisation and rethrows its failure, which fails the assertion.
        ASSERT_NO_THROW(run(controller->initialize()));
        if (!beforeLoading) {
            EXPECT_EQ(controller->frameCount(), 0) << "a loaded video that was never played has a frame";
            controller->showFirstFrame();
        }
        // A first frame alone is not enough; the player must also be held paused.
        ASSERT_TRUE(waitUntil([&] {
            return controller->frameCount() > 0 && pipeline->playbackState() == QMediaPlayer::PausedState;
        })) << "no first frame held paused";
        EXPECT_FALSE(controller->isPlaying());
        EXPECT_LT(controller->position(), 100);
        auto* audio = pipeline->audioOutput();
        ASSERT_NE(audio, nullptr);
        // The first frame is shown silently, but the sound is turned back on afterwards, ready for
        // play().
        EXPECT_FALSE(audio->isMuted()) << "the sound stayed off after the first frame";

        controller->play();
        // Frames counted at play() time, so the wait below needs three new frames.
        const int held = controller->frameCount();
        EXPECT_TRUE(waitUntil([&] { return controller->frameCount() > held + 3; }))
            << "play() did not play on";
        // Released at the end of each turn, so the next turn starts from a new controller.
        controller->release();
    }
}

// A released video stops at once, silent and still, whether it was playing, held at its first frame or still
// loading; its pipeline is let go of and torn down on a later turn of the event loop, with nothing left
// over.
TEST_F(VideoHoldersTest, AReleasedVideoStopsAtOnceAndItsPipelineGoesAfterwards) {
    // A named way of bringing the controller to the state in which it is released.
    struct Row {
        const char* name;
        std::function<void(VideoController&)> prepare;
    };
    const Row rows[] = {
        {"playing",
         [](VideoController& controller) {
             ASSERT_NO_THROW(run(controller.initialize()));
             controller.play();
             ASSERT_TRUE(waitUntil([&] { return controller.frameCount() > 3; })) << "it did not play";
         }},
        {"held at its first frame",
         [](VideoController& controller) {
             controller.showFirstFrame();
             ASSERT_NO_THROW(run(controller.initialize()));
             ASSERT_TRUE(waitUntil([&] { return controller.frameCount() > 0; })) << "no first frame";
         }},
        {"loading",
         [](VideoController& controller) {
             // Loading ends in the release, which fails the wait.
             [](VideoController& loading) -> QCoro::Task<> {
                 try {
                     co_await loading.initialize();
                 } catch (const VideoInitializationError&) {
                 }
             }(controller);
         }},
    };
    // A count of pipelines let go but not yet torn down; it rises by one at each release and falls
    // back once the pipeline is gone.
    const int letGoBefore = VideoController::pipelinesLetGo();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto controller = VideoController::network(QUrl(media("lunge.mp4")));
        // QPointers, so the test can see the pipeline and audio output deleted later without
        // touching freed objects.
        const QPointer<QMediaPlayer> pipeline = controller->findChild<QMediaPlayer*>();
        ASSERT_NE(pipeline, nullptr);
        row.prepare(*controller);
        const QPointer<QAudioOutput> audio = pipeline->audioOutput();
        ASSERT_NE(audio, nullptr);

        // Each check right after release() runs before any queued work, so it shows what release()
        // does at once.
        controller->release();
        EXPECT_TRUE(controller->isReleased());
        EXPECT_FALSE(controller->isPlaying());
        ASSERT_FALSE(pipeline.isNull()) << "the pipeline was torn down inside release()";
        EXPECT_NE(pipeline->playbackState(), QMediaPlayer::PlayingState);
        EXPECT_TRUE(audio->isMuted());
        // Let go of but not yet torn down.
        EXPECT_EQ(VideoController::pipelinesLetGo(), letGoBefore + 1);
        // The controller goes as its holders let it go; the pipeline does not go with it.
        controller.reset();
        // Dropping the last owner of the controller does not delete the pipeline in the same turn.
        ASSERT_FALSE(pipeline.isNull());

        // Both the pipeline and its audio output go on a later turn of the event loop.
        EXPECT_TRUE(waitUntil([&] { return pipeline.isNull() && audio.isNull(); }))
            << "the pipeline was never torn down";
        // Back to the starting count, so no pipeline of this row is still waiting to be torn down.
        EXPECT_EQ(VideoController::pipelinesLetGo(), letGoBefore);
    }
}

} // namespace
