// A desktop stand-in for the host application: opens the module in a window, sends it configurations
// ("getResult") and prints every usage report ("receiveResult") it gets back as one line on stdout.

#include <plyx/channel/desktop_host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/plyx_module.h>

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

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

// With --trace every line on stderr starts with the milliseconds since the host started.
struct Clock {
    QElapsedTimer sinceStart;
    bool stamped = false;
};

Clock& traceClock() {
    static Clock instance;
    return instance;
}

void report(const QString& text) {
    if (traceClock().stamped)
        printLine(stderr, QString::number(traceClock().sinceStart.elapsed()) + QLatin1Char(' ') + text);
    else
        printLine(stderr, text);
}

// The exit code of the event loop's end: non-zero once something the command line asked for failed.
int& exitCode() {
    static int code = 0;
    return code;
}

// Sends one configuration text. Only the outcome is printed, never the text: it carries the API key.
QCoro::Task<> sendConfiguration(Endpoint& host, QString text) {
    try {
        const QVariant reply = co_await host.send(kChannel, MethodCall{QStringLiteral("getResult"), text});
        report(reply.isValid() ? QStringLiteral("getResult: ok (value %1)").arg(reply.toString())
                               : QStringLiteral("getResult: ok"));
    } catch (const MethodChannelException& e) {
        report(QStringLiteral("getResult: refused (%1): %2").arg(e.code(), e.message()));
    } catch (...) {
        report(QStringLiteral("getResult: refused for an unknown reason"));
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

// Ends the event loop with the exit code, once what was printed has left.
void quitNow() {
    std::fflush(stdout);
    QCoreApplication::exit(exitCode());
}

void quitSoon(int delayMs) {
    QTimer::singleShot(delayMs, qApp, quitNow);
}

// What the host was asked for help with: nothing, its own options, or its own and Qt's.
enum class Help { None, Own, All };

Help asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--") // what follows is a configuration text
            return Help::None;
        if (argument == "--help-all" || argument == "-help-all")
            return Help::All;
        if (argument == "-h" || argument == "--help" || argument == "-help" || argument == "-?")
            return Help::Own;
    }
    return Help::None;
}

// A millisecond count of the command line: a whole number, zero or more.
std::optional<int> milliseconds(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// The options that QGuiApplication, its window-system plug-in and Qt Quick Controls take from the command
// line themselves, with the name of the value each one takes (none for a switch). The host's parser knows
// them only to step over them; Qt reads them from the same arguments.
struct QtOption {
    const char* name;
    const char* value;
    const char* description;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name[:options]", "Qt: the platform plug-in (xcb, offscreen, wayland, ...)."},
    {"platformpluginpath", "path", "Qt: where to look for platform plug-ins."},
    {"platformtheme", "theme", "Qt: the platform theme."},
    {"plugin", "plugin", "Qt: an additional plug-in to load."},
    {"display", "display", "Qt (X11): the X display to use, as :N."},
    {"style", "style", "Qt Quick Controls: the style (the module draws with its own Material style)."},
    {"qwindowgeometry", "geometry", "Qt: the window's geometry."},
    {"geometry", "geometry", "Qt (X11): the window's geometry."},
    {"qwindowtitle", "title", "Qt: the window's title."},
    {"title", "title", "Qt (X11): the window's title."},
    {"qwindowicon", "icon", "Qt: the window's icon."},
    {"icon", "icon", "Qt (X11): the window's icon."},
    {"name", "name", "Qt (X11): the application's instance name."},
    {"visual", "id", "Qt (X11): the X visual to use."},
    {"session", "session", "Qt: the session to restore."},
    {"qmljsdebugger", "options", "Qt: the QML debugger's settings."},
    {"reverse", nullptr, "Qt: lay the window out right to left."},
    {"testability", nullptr, "Qt: load the testability plug-in."},
    {"nograb", nullptr, "Qt (X11): never grab the mouse or keyboard."},
    {"dograb", nullptr, "Qt (X11): grab the mouse and keyboard even when debugging."},
};

constexpr auto kHelpEnd = R"(
Configurations are sent in this order: the --config file, each json argument,
then each non-empty line of standard input as it arrives (every line is one
configuration). Every usage report ("receiveResult") is printed as one line on
standard output, every reply to a configuration as one line on standard error:
"getResult: ok", or "getResult: refused (CODE): MESSAGE". The configuration
text is never printed.

Qt's standard options work as in any Qt application: -platform offscreen,
-display :N, -style NAME, ... (--help-all lists them), also written as
--platform=offscreen.

Exit codes:
  0  the module asked to close its screen, --quit-after-ms ran out, or the
     window was closed
  1  a screenshot could not be saved, or the module's window did not load
  2  an error of the command line: an unknown option, a bad number, an empty
     --screenshot file name, a --config file that cannot be read, or no window
     system to open the window on (no display: set DISPLAY, or pass -display :N
     or -platform offscreen)
)";

// The host's command line; the same for help and for a run.
struct Options {
    Options(QCommandLineParser& parser, Help help) {
        // Qt's options are single-dash words (-platform), so every option may be written so.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Opens the module in a window and sends it configurations from --config,\n"
                           "the command line and standard input."));
        parser.addHelpOption();
        parser.addOptions({config, trace, screenshot, screenshotAfter, quitAfter, ignoreClose});
        for (const QtOption& qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromLatin1(qt.description));
            if (qt.value)
                option.setValueName(QString::fromLatin1(qt.value));
            if (help != Help::All)
                option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        parser.addPositionalArgument(
            QStringLiteral("json"),
            QStringLiteral("A configuration JSON text to send (put -- before one that starts with -)."),
            QStringLiteral("[json...]"));
    }

    // The names of the host's own options that take a value.
    [[nodiscard]] QStringList namesWithValue() const {
        QStringList names;
        for (const QCommandLineOption* option :
             {&config, &trace, &screenshot, &screenshotAfter, &quitAfter, &ignoreClose}) {
            if (!option->valueName().isEmpty())
                names += option->names();
        }
        return names;
    }

    QCommandLineOption config{QStringLiteral("config"),
                              QStringLiteral("Send the whole file as one configuration."),
                              QStringLiteral("file")};
    QCommandLineOption trace{QStringLiteral("trace"),
                             QStringLiteral("Print navigation, dialogs and platform requests on stderr, each "
                                            "line starting with the milliseconds since start.")};
    QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                  QStringLiteral("Save the module window as PNG."), QStringLiteral("file")};
    QCommandLineOption screenshotAfter{QStringLiteral("screenshot-after-ms"),
                                       QStringLiteral("Delay before the screenshot (default 3000)."),
                                       QStringLiteral("ms"), QStringLiteral("3000")};
    QCommandLineOption quitAfter{QStringLiteral("quit-after-ms"), QStringLiteral("Exit after this many ms."),
                                 QStringLiteral("ms")};
    QCommandLineOption ignoreClose{
        QStringLiteral("ignore-close"),
        QStringLiteral("Stay open when the module asks to close its screen (the request still shows with "
                       "--trace), so that tests can see a second one.")};
};

// The option that `argument` names when it is an option word ("-name", "--name", "-name=value",
// "--name=value"): its name, and the value written after "=" if any. Nothing for any other word.
struct OptionWord {
    QByteArray name;
    std::optional<QByteArray> value;
};

std::optional<OptionWord> optionWord(const QByteArray& argument) {
    if (argument.size() < 2 || argument.at(0) != '-' || argument == "--")
        return std::nullopt;
    const QByteArray word = argument.mid(argument.startsWith("--") ? 2 : 1);
    const qsizetype equals = word.indexOf('=');
    if (equals < 0)
        return OptionWord{word, std::nullopt};
    return OptionWord{word.left(equals), word.mid(equals + 1)};
}

bool qtOptionTakesValue(const QByteArray& name) {
    return std::any_of(std::begin(kQtOptions), std::end(kQtOptions),
                       [&](const QtOption& qt) { return qt.value && name == qt.name; });
}

// The command line as Qt's own parsers read it. They take an option and its value only as two words
// ("-platform offscreen"), and pass over "-platform=offscreen" or "--display=:1" as unknown; the host takes
// those forms as --help-all lists them, so they are split here. The values of options and every word after
// "--" stay as they are.
class QtArguments {
public:
    QtArguments(int argc, char** argv, const QStringList& hostOptionsWithValue) {
        bool rest = false;      // after "--": configuration texts
        bool takesNext = false; // the word before is an option whose value this is
        for (int i = 0; i < argc; ++i) {
            const QByteArray argument(argv[i]);
            const bool plain = i == 0 || rest || takesNext;
            takesNext = false;
            const std::optional<OptionWord> option = plain ? std::nullopt : optionWord(argument);
            rest = rest || (!plain && argument == "--");
            if (option && option->value && qtOptionTakesValue(option->name)) {
                m_words.push_back("-" + option->name);
                m_words.push_back(*option->value);
                continue;
            }
            if (option && !option->value)
                takesNext = qtOptionTakesValue(option->name) ||
                            hostOptionsWithValue.contains(QString::fromUtf8(option->name));
            m_words.push_back(argument);
        }
        for (QByteArray& word : m_words)
            m_pointers.push_back(word.data());
        m_pointers.push_back(nullptr);
        m_count = static_cast<int>(m_words.size());
    }
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    // For QGuiApplication, which keeps both for as long as it lives.
    int& count() { return m_count; }
    char** words() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_words;
    std::vector<char*> m_pointers;
    int m_count = 0;
};

[[noreturn]] void usageError(const QCommandLineParser& parser, const QString& message) {
    printLine(stderr, QStringLiteral("plyx_host: ") + message);
    std::fputs(parser.helpText().toUtf8().constData(), stderr);
    std::exit(2);
}

// What the command line asks for, read and checked before any display is opened, so that every error of
// the command line gives its message and exit 2 wherever the host runs.
struct CommandLine {
    int screenshotAfterMs = 3000;
    std::optional<int> quitAfterMs;
    bool trace = false;
    bool ignoreClose = false;
    std::optional<QString> fileConfiguration;
    std::optional<QString> screenshotFile;
    QStringList configurations;
    QStringList optionsWithValue;
};

CommandLine readCommandLine(int argc, char** argv) {
    // A core application is enough to read the command line and to print help.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plyx_host"));
    QCommandLineParser parser;
    const Help help = asksForHelp(argc, argv);
    const Options options(parser, help);
    if (help != Help::None) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        std::fputs(kHelpEnd, stdout);
        std::exit(0);
    }
    if (!parser.parse(QCoreApplication::arguments()))
        usageError(parser, parser.errorText());
    CommandLine line;
    const auto screenshotAfterMs = milliseconds(parser.value(options.screenshotAfter));
    if (!screenshotAfterMs)
        usageError(parser, QStringLiteral("--screenshot-after-ms needs a whole number of milliseconds"));
    line.screenshotAfterMs = *screenshotAfterMs;
    if (parser.isSet(options.quitAfter)) {
        line.quitAfterMs = milliseconds(parser.value(options.quitAfter));
        if (!line.quitAfterMs)
            usageError(parser, QStringLiteral("--quit-after-ms needs a whole number of milliseconds"));
    }
    line.trace = parser.isSet(options.trace);
    line.ignoreClose = parser.isSet(options.ignoreClose);
    if (parser.isSet(options.config)) {
        QFile file(parser.value(options.config));
        // A file that opens may still fail to read (a directory, a device, /proc/self/mem): what it gave
        // is then not its text.
        const bool opened = file.open(QIODevice::ReadOnly);
        const QByteArray text = opened ? file.readAll() : QByteArray();
        if (!opened || file.error() != QFileDevice::NoError) {
            printLine(stderr, QStringLiteral("plyx_host: cannot read the --config file %1: %2")
                                  .arg(file.fileName(), file.errorString()));
            std::exit(2);
        }
        line.fileConfiguration = QString::fromUtf8(text);
    }
    if (parser.isSet(options.screenshot)) {
        line.screenshotFile = parser.value(options.screenshot);
        if (line.screenshotFile->isEmpty())
            usageError(parser, QStringLiteral("--screenshot needs a file name"));
    }
    line.configurations = parser.positionalArguments();
    line.optionsWithValue = options.namesWithValue();
    return line;
}

// Qt ends the process with a fatal message when it cannot start its window system (no display, a display
// that does not answer, an unknown platform); while the application is made, that ends the host with its
// own message and exit 2 instead. Qt's warnings before it say what went wrong.
QtMessageHandler& qtHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void exitWhenNoWindowSystem(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        qtHandler()(type, context, message);
        return;
    }
    std::fflush(stdout);
    printLine(stderr, QStringLiteral("plyx_host: no window system could be started (set DISPLAY, or pass "
                                     "-display :N or -platform offscreen)"));
    std::_Exit(2);
}

} // namespace

int main(int argc, char** argv) {
    traceClock().sinceStart.start();
    const CommandLine line = readCommandLine(argc, argv);

    QtArguments qtArguments(argc, argv, line.optionsWithValue);
    qtHandler() = qInstallMessageHandler(exitWhenNoWindowSystem);
    QGuiApplication app(qtArguments.count(), qtArguments.words());
    qInstallMessageHandler(qtHandler());
    QCoreApplication::setApplicationName(QStringLiteral("plyx_host"));
    const bool trace = line.trace;
    traceClock().stamped = trace;

    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;
    QObject::connect(&platform, &plyx::channel::DesktopHostPlatform::portraitRequested, [trace] {
        if (trace)
            report(QStringLiteral("platform: portrait-only"));
    });
    QObject::connect(
        &platform, &plyx::channel::DesktopHostPlatform::statusBarColorRequested, [trace](uint argb) {
            if (trace)
                report(QStringLiteral("platform: status-bar #%1").arg(argb, 8, 16, QLatin1Char('0')));
        });
    // The module hands its usage report over before it asks to close, so the host can end at once.
    QObject::connect(&platform, &plyx::channel::DesktopHostPlatform::closeRequested,
                     [trace, ignore = line.ignoreClose] {
                         if (trace)
                             report(QStringLiteral("platform: close"));
                         if (!ignore)
                             quitNow();
                     });

    messenger.hostSide().setHandler(kChannel, [](MethodCall call) -> QCoro::Task<QVariant> {
        if (call.method == QLatin1String("receiveResult"))
            printLine(stdout, call.argument.toString());
        co_return QVariant{};
    });

    const std::unique_ptr<plyx::PlyxModule> module = plyx::PlyxModule::start(messenger, platform);
    if (!module->window()) {
        report(QStringLiteral("plyx_host: the module window did not load"));
        return 1;
    }

    if (trace) {
        // Every change is printed, a page replaced by another of the same route too.
        const auto printStack = [](const QStringList& routes) {
            if (routes.isEmpty())
                return;
            report(QStringLiteral("navigation: ") + routes.join(QStringLiteral(" > ")));
        };
        printStack(module->navigationStack()); // the first page may be open before we could connect
        QObject::connect(module.get(), &plyx::PlyxModule::navigationStackChanged, printStack);
        QObject::connect(
            module.get(), &plyx::PlyxModule::dialogChanged, [](const QString& name, bool opened) {
                report(QStringLiteral("dialog: %1 %2")
                           .arg(name, opened ? QStringLiteral("opened") : QStringLiteral("closed")));
            });
    }

    if (line.screenshotFile) {
        const QString file = *line.screenshotFile;
        QTimer::singleShot(line.screenshotAfterMs, module.get(), [&module, file] {
            QQuickWindow* window = module->window();
            const QImage image = window ? window->grabWindow() : QImage();
            if (image.isNull() || !image.save(file, "PNG")) {
                report(QStringLiteral("plyx_host: could not save the screenshot to %1").arg(file));
                exitCode() = 1;
                quitSoon(0);
            }
        });
    }
    if (line.quitAfterMs)
        quitSoon(*line.quitAfterMs);

    Endpoint& host = messenger.hostSide();
    if (line.fileConfiguration)
        sendConfiguration(host, *line.fileConfiguration);
    for (const QString& text : line.configurations)
        sendConfiguration(host, text);
    new LineReader([&host](QString line) { sendConfiguration(host, std::move(line)); }, &app);

    return app.exec();
}
