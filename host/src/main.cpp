// A desktop stand-in for the host application: opens the module in a window, sends it configurations
// ("getResult") and prints every usage report ("receiveResult") it gets back as one line on stdout.

#include <plyx/channel/desktop_host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/plyx_module.h>

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

using plyx::channel::Endpoint;
using plyx::channel::MethodCall;
using plyx::channel::MethodChannelException;

const QString kChannel = QStringLiteral("com.plyx.test_plyx_module/result");

void printLine(FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Sends one configuration text. Only the outcome is printed, never the text: it carries the API key.
QCoro::Task<> sendConfiguration(Endpoint& host, QString text) {
    try {
        const QVariant reply = co_await host.send(kChannel, MethodCall{QStringLiteral("getResult"), text});
        printLine(stderr, reply.isValid() ? QStringLiteral("getResult: ok (value %1)").arg(reply.toString())
                                          : QStringLiteral("getResult: ok"));
    } catch (const MethodChannelException& e) {
        printLine(stderr, QStringLiteral("getResult: error %1 %2").arg(e.code(), e.message()));
    } catch (...) {
        printLine(stderr, QStringLiteral("getResult: error unknown"));
    }
}

// Reads standard input without blocking the event loop and hands on each non-empty line.
class LineReader : public QObject {
public:
    LineReader(std::function<void(QString)> onLine, QObject* parent)
        : QObject(parent)
        , m_onLine(std::move(onLine)) {
        if (::fcntl(STDIN_FILENO, F_GETFD) == -1)
            return; // no standard input at all
        m_notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &LineReader::readAvailable);
    }

private:
    void readAvailable() {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n <= 0) { // end of input, or an error that will not go away
            m_notifier->setEnabled(false);
            emitLine(m_pending);
            m_pending.clear();
            return;
        }
        m_pending.append(chunk, n);
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            emitLine(line);
        }
    }

    void emitLine(const QByteArray& line) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            m_onLine(text);
    }

    std::function<void(QString)> m_onLine;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_pending;
};

void quitSoon(int delayMs) {
    QTimer::singleShot(delayMs, qApp, [] {
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plyx_host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the module and sends it configurations from "
                                                    "--config, the command line and each line of stdin."));
    parser.addHelpOption();
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Send the whole file as one configuration."),
                                          QStringLiteral("file"));
    const QCommandLineOption traceOption(QStringLiteral("trace"),
                                         QStringLiteral("Print navigation and platform requests on stderr."));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("Save the module window as PNG."),
                                              QStringLiteral("file"));
    const QCommandLineOption screenshotAfterOption(
        QStringLiteral("screenshot-after-ms"), QStringLiteral("Delay before the screenshot (default 3000)."),
        QStringLiteral("ms"), QStringLiteral("3000"));
    const QCommandLineOption quitAfterOption(
        QStringLiteral("quit-after-ms"), QStringLiteral("Exit after this many ms."), QStringLiteral("ms"));
    parser.addOptions({configOption, traceOption, screenshotOption, screenshotAfterOption, quitAfterOption});
    parser.addPositionalArgument(QStringLiteral("json"), QStringLiteral("A configuration JSON text to send."),
                                 QStringLiteral("[json]"));
    parser.process(app);
    const bool trace = parser.isSet(traceOption);

    QString fileConfiguration;
    if (parser.isSet(configOption)) {
        QFile file(parser.value(configOption));
        if (!file.open(QIODevice::ReadOnly)) {
            printLine(stderr, QStringLiteral("plyx_host: cannot read %1").arg(file.fileName()));
            return 2;
        }
        fileConfiguration = QString::fromUtf8(file.readAll());
    }

    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;
    QObject::connect(&platform, &plyx::channel::DesktopHostPlatform::portraitRequested, [trace] {
        if (trace)
            printLine(stderr, QStringLiteral("platform: portrait-only"));
    });
    QObject::connect(
        &platform, &plyx::channel::DesktopHostPlatform::statusBarColorRequested, [trace](uint argb) {
            if (trace)
                printLine(stderr,
                          QStringLiteral("platform: status-bar #%1").arg(argb, 8, 16, QLatin1Char('0')));
        });
    QObject::connect(&platform, &plyx::channel::DesktopHostPlatform::closeRequested, [trace] {
        if (trace)
            printLine(stderr, QStringLiteral("platform: close"));
        quitSoon(50); // lets a usage report sent just before arrive and be printed first
    });

    messenger.hostSide().setHandler(kChannel, [](MethodCall call) -> QCoro::Task<QVariant> {
        if (call.method == QLatin1String("receiveResult"))
            printLine(stdout, call.argument.toString());
        co_return QVariant{};
    });

    const std::unique_ptr<plyx::PlyxModule> module = plyx::PlyxModule::start(messenger, platform);
    if (!module->window()) {
        printLine(stderr, QStringLiteral("plyx_host: the module window did not load"));
        return 1;
    }

    if (trace) {
        auto lastStack = std::make_shared<QStringList>();
        const auto printStack = [lastStack](const QStringList& routes) {
            if (routes.isEmpty() || routes == *lastStack)
                return;
            *lastStack = routes;
            printLine(stderr, QStringLiteral("navigation: ") + routes.join(QStringLiteral(" > ")));
        };
        printStack(module->navigationStack()); // the first page may be open before we could connect
        QObject::connect(module.get(), &plyx::PlyxModule::navigationStackChanged, printStack);
    }

    if (parser.isSet(screenshotOption)) {
        const QString file = parser.value(screenshotOption);
        QTimer::singleShot(parser.value(screenshotAfterOption).toInt(), module.get(), [&module, file] {
            QQuickWindow* window = module->window();
            const QImage image = window ? window->grabWindow() : QImage();
            if (image.isNull() || !image.save(file, "PNG"))
                printLine(stderr, QStringLiteral("plyx_host: could not save the screenshot to %1").arg(file));
        });
    }
    if (parser.isSet(quitAfterOption))
        quitSoon(parser.value(quitAfterOption).toInt());

    Endpoint& host = messenger.hostSide();
    if (parser.isSet(configOption))
        sendConfiguration(host, fileConfiguration);
    for (const QString& text : parser.positionalArguments())
        sendConfiguration(host, text);
    new LineReader([&host](QString line) { sendConfiguration(host, std::move(line)); }, &app);

    return app.exec();
}
