// Opens one window, either the module's (--module) or a minimal Material ApplicationWindow (--baseline),
// writes "first-frame" on stdout the moment the window's first frame is swapped, then
// "page: <what was shown>", "platform: <QPA platform>" and one "library: <name>: loaded|not loaded" line for
// each of the libraries that the first frame should not need, and exits. The driver measures the time up to
// the first line.

#include <plyx/channel/desktop_host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/plyx_module.h>

#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace {

// frameSwapped may come from the render thread: write(2) is safe there, stdio buffering is not needed.
void writeStdout(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n <= 0)
            return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

void printError(const char* text) {
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

constexpr int kNoFrameTimeoutMs = 30000;

// Libraries that a splash page has no use for, each with the file-name pattern of its shared objects (as
// mapped into the process). A feature page or the first video or clip may load them; the first frame should
// not.
struct WatchedLibrary {
    const char* name;
    QLatin1StringView pattern; // a substring of the mapped file's path
};
constexpr WatchedLibrary kWatchedLibraries[] = {
    {"libQt6ShaderTools (run-time shader compilation)", QLatin1StringView("/libQt6ShaderTools.so")},
    {"libQt6MultimediaQuick (QtMultimedia QML types)", QLatin1StringView("/libQt6MultimediaQuick.so")},
    {"plugins/multimedia/* (the media backend)", QLatin1StringView("/plugins/multimedia/")},
    {"libgstreamer (GStreamer)", QLatin1StringView("/libgstreamer-1.0.so")},
    {"libQt6QuickLayouts (QtQuick.Layouts)", QLatin1StringView("/libQt6QuickLayouts.so")},
    {"libQt6QuickShapes (QtQuick.Shapes)", QLatin1StringView("/libQt6QuickShapes.so")},
    {"libQt6Svg (SVG rendering)", QLatin1StringView("/libQt6Svg.so")},
    {"imageformats/libqsvg (SVG image plugin)", QLatin1StringView("/imageformats/libqsvg.so")},
    {"imageformats/libqjpeg (JPEG image plugin)", QLatin1StringView("/imageformats/libqjpeg.so")},
    {"imageformats/libqgif (GIF image plugin)", QLatin1StringView("/imageformats/libqgif.so")},
    {"imageformats/libqico (ICO image plugin)", QLatin1StringView("/imageformats/libqico.so")},
    {"imageformats/* (any image plugin)", QLatin1StringView("/imageformats/")},
};

// One line for each watched library: whether a file of it is mapped into this process now.
QString watchedLibraryLines() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QStringLiteral("library: /proc/self/maps: unreadable\n");
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    QString lines;
    for (const WatchedLibrary& library : kWatchedLibraries)
        lines += QStringLiteral("library: %1: %2\n")
                     .arg(QLatin1StringView(library.name), mapped.contains(library.pattern)
                                                               ? QStringLiteral("loaded")
                                                               : QStringLiteral("not loaded"));
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plyx_bench_startup_probe"));

    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool moduleMode = args == QStringList{QStringLiteral("--module")};
    const bool baselineMode = args == QStringList{QStringLiteral("--baseline")};
    if (!moduleMode && !baselineMode) {
        printError("usage: plyx_bench_startup_probe --module | --baseline");
        return 2;
    }

    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;
    std::unique_ptr<plyx::PlyxModule> module;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    if (moduleMode) {
        module = plyx::PlyxModule::start(messenger, platform);
        window = module->window();
    } else {
        // The same set-up the module does for its own window.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Plyx/Bench/Baseline/qml/BaselineWindow.qml")));
        if (!engine->rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow*>(engine->rootObjects().constFirst());
    }
    if (!window) {
        printError("plyx_bench_startup_probe: the window did not load");
        return 1;
    }

    // What the first frame showed, read on the GUI thread once the frame is out.
    const auto reportPageAndQuit = [&module] {
        QString page = QStringLiteral("baseline");
        if (module)
            page = module->navigationStack().join(QStringLiteral(" > "));
        writeStdout(QStringLiteral("page: %1\nplatform: %2\n%3")
                        .arg(page, QGuiApplication::platformName(), watchedLibraryLines())
                        .toStdString());
        QCoreApplication::exit(0);
    };

    std::atomic_bool reported{false};
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&reported, &app, reportPageAndQuit] {
            if (reported.exchange(true))
                return;
            writeStdout("first-frame\n");
            QMetaObject::invokeMethod(&app, reportPageAndQuit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    QTimer::singleShot(kNoFrameTimeoutMs, &app, [] {
        printError("plyx_bench_startup_probe: no frame within 30 s");
        QCoreApplication::exit(1);
    });

    return app.exec();
}
