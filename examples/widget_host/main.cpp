// A Qt Widgets application that shows the PLYX module inside a window of its own, under its own title line,
// and prints the usage counters when the user leaves the module. It uses the channel without coroutines.
//
//   plyx_widget_host [configuration-json]
//
// The configuration (for instance {"apiKey":"KEY","apiBaseUrl":"https://backend.example","userId":"u1",
// "startingPage":"assessments"}) is sent to the module once it has started; without one the module stays on
// its splash page. Escape (the back gesture) on the module's first page, or a close button of its pages,
// leaves the module: the counters are printed and the application ends.

#include <plyx/channel/desktop_host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/plyx_module.h>

#include <QApplication>
#include <QLabel>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// The one channel between the host and the module.
const QString kChannel = QStringLiteral("com.plyx.test_plyx_module/result");

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv); // the module needs a QGuiApplication; a QApplication is one

    // The host's side of the link and its platform; both outlive the module.
    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;

    // The host's window: a title line, and the module below it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("PLYX module example"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("My application: the module is below"), &window);
    title->setMargin(12);
    layout->addWidget(title);

    // When the user leaves, the module first calls "receiveResult" with its counters as one JSON text, then
    // asks the platform to close its screen. A plain handler answers at once; no value means "no reply
    // value".
    messenger.hostSide().setPlainHandler(kChannel, [](const plyx::channel::MethodCall& call) {
        if (call.method == QLatin1String("receiveResult"))
            say(QStringLiteral("usage counters: ") + call.argument.toString());
        return QVariant();
    });
    QObject::connect(&platform, &plyx::channel::DesktopHostPlatform::closeRequested, &window,
                     &QWidget::close);

    // Made after the window, so it is destroyed first: the module's own window goes with it, and the
    // container below sees it go.
    const std::unique_ptr<plyx::PlyxModule> module = plyx::PlyxModule::start(messenger, platform);
    if (!module->window())
        return 1; // the module's QML did not load (it logged why)

    // The module draws into a QQuickWindow of its own; a window container puts it among the host's widgets.
    QWidget* container = QWidget::createWindowContainer(module->window(), &window);
    container->setMinimumSize(390, 844);
    container->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(container);
    container->setFocus(); // so that keys (Escape: back) reach the module

    // The configuration, sent through the plain form: the reply comes to one of the two callbacks on a later
    // turn, as long as `window` lives.
    if (argc > 1) {
        messenger.hostSide().send(
            kChannel, {QStringLiteral("getResult"), QString::fromLocal8Bit(argv[1])}, &window,
            [](const QVariant&) { say(QStringLiteral("configuration accepted")); },
            [](const QString& code, const QString& message) {
                say(QStringLiteral("configuration refused (%1): %2").arg(code, message));
            });
    }

    window.show();
    return app.exec();
}
