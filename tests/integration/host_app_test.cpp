// The desktop host application end to end: configurations in on the command line and standard input,
// navigation and replies out, the API key nowhere in its output.
#include <plyx/testing/fixture_backend.h>

#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using plyx::testing::FixtureBackend;

namespace {

constexpr auto kSecret = "k-9f8e7d6c-secret";

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the host in the test's environment, off screen when the test has no display, or in `environment` as
// it is.
HostRun runHost(const QStringList& arguments, const QByteArray& input,
                std::optional<QProcessEnvironment> environment = std::nullopt) {
    QProcess host;
    QProcessEnvironment env = environment.value_or(QProcessEnvironment::systemEnvironment());
    if (!environment && !env.contains("DISPLAY") && !env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(PLYX_HOST_BINARY), arguments);
    EXPECT_TRUE(host.waitForStarted(10000));
    host.write(input);
    host.closeWriteChannel();
    EXPECT_TRUE(host.waitForFinished(30000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardOutput()),
            QString::fromUtf8(host.readAllStandardError())};
}

} // namespace

TEST(HostApplication, TakesConfigurationsAndTracesNavigation) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kSecret));
    const QString fetch =
        QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"%1","userId":"u","apiBaseUrl":"%2"})")
            .arg(kSecret, backend.baseUrl());
    const QByteArray lines = QStringLiteral(R"({"apiKey":"%1","startingPage":"minis"})"
                                            "\n"
                                            R"({"apiKey":"%1", "startingPage": )"
                                            "\n")
                                 .arg(kSecret)
                                 .toUtf8() +
                             fetch.toUtf8() + "\n";
    const HostRun run = runHost(
        {"--trace", "--quit-after-ms", "6000", QStringLiteral(R"({"startingPage":"prescriptions"})")}, lines);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("platform: portrait-only")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("navigation: splash-page")) << run.err.toStdString();
    // The command line's message and the first line of input may come in one pass of the event loop, and
    // then the frame is built once, for the later one: only the later page is sure to show.
    EXPECT_TRUE(run.err.contains("navigation: minis")) << run.err.toStdString();
    // The backend's configuration names the directory.
    EXPECT_TRUE(run.err.contains("navigation: directory")) << run.err.toStdString();
    EXPECT_EQ(run.err.count("getResult: ok"), 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("getResult: refused (error): malformed JSON at byte"))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(kSecret));
    EXPECT_FALSE(run.out.contains(kSecret));
    // Every line the trace writes starts with the milliseconds since start.
    const QRegularExpression traced(QStringLiteral("(navigation|platform|dialog|getResult): "));
    const QRegularExpression stamped(QStringLiteral("^\\d+ (navigation|platform|dialog|getResult): "));
    int tracedLines = 0;
    for (const QString& line : run.err.split('\n')) {
        if (!line.contains(traced))
            continue;
        ++tracedLines;
        EXPECT_TRUE(line.contains(stamped)) << line.toStdString();
    }
    EXPECT_GE(tracedLines, 7);
}

// Messages whose input ends inside the API key, or inside the key's name: each is refused with the byte
// where it broke off, and nothing of the key shows in any output, also for the last line of input, which
// ends without a line break.
TEST(HostApplication, AMessageCutInsideTheKeyIsRefusedWithoutIt) {
    const QString cut = QString::fromLatin1(kSecret).left(14);
    const QByteArray lines = QStringLiteral(R"({"startingPage":"minis","apiKey":"%1)"
                                            "\n"
                                            R"({"startingPage":"minis","apiK)"
                                            "\n"
                                            R"({"apiKey":"%1)")
                                 .arg(cut)
                                 .toUtf8();
    const HostRun run = runHost({"--trace", "--quit-after-ms", "4000"}, lines);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QRegularExpression refused(
        QStringLiteral("^\\d+ getResult: refused \\(error\\): malformed JSON at byte \\d+$"));
    EXPECT_EQ(run.err.split('\n').filter(refused).size(), 3) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("getResult: ok")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("navigation: minis")) << run.err.toStdString();
    for (const QString& part : {cut, cut.left(8), QString::fromLatin1(kSecret).mid(2, 8)}) {
        EXPECT_FALSE(run.err.contains(part)) << part.toStdString() << "\n" << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(part)) << part.toStdString();
    }
}

namespace {

QString deepArray(int depth) {
    return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']'));
}

} // namespace

// What the host sees of the faults a new user runs into: deep nesting in a message and in the backend's
// answer, a malformed message while a fetch is in flight, and a base URL holding a password.
TEST(HostApplication, SurvivesHostileConfigurations) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kSecret));
    const QString deep = deepArray(100000);
    const QString fetch =
        QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"%1","userId":"u","apiBaseUrl":"%2"})")
            .arg(kSecret, backend.baseUrl());
    // The backend's answer comes late, after a malformed message and a deeply nested one.
    backend.setFault({{"method", "GET"}, {"path", "/api/v1/sdk_configuration"}, {"delay_ms", 800}});
    const QString passwordUrl =
        QStringLiteral("http://someone:hunter2@127.0.0.1:%1/api").arg(FixtureBackend::deadPort());
    const QStringList lines = {
        fetch,
        QStringLiteral(R"({"apiKey":"%1", "startingPage": )").arg(kSecret),
        QStringLiteral(R"({"startingPage":"minis","dashboard_items":[%1]})").arg(deep),
        QStringLiteral(R"({"startingPage":"minis","theme":{"colors":%1}})").arg(deep),
        QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"k","apiBaseUrl":"http://a:hunter2@[::1"})"),
    };
    const HostRun run = runHost({"--trace", "--quit-after-ms", "6000"}, lines.join('\n').toUtf8() + "\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.count("getResult: refused (error): malformed JSON: nested deeper than 64 levels"), 2)
        << run.err.left(4000).toStdString();
    // The fetched configuration was applied in spite of the refused messages: it names the directory.
    EXPECT_TRUE(run.err.contains("navigation: directory")) << run.err.left(4000).toStdString();
    EXPECT_FALSE(run.err.contains("navigation: minis")) << run.err.left(4000).toStdString();

    // The same nesting in the backend's answer is ignored; the keys stay (no new first page).
    FixtureBackend deepBackend;
    ASSERT_TRUE(deepBackend.start(kSecret));
    deepBackend.setFault(
        {{"method", "GET"},
         {"path", "/api/v1/sdk_configuration"},
         {"body", QStringLiteral(R"({"result":{"startingPage":"minis","theme":{"colors":%1}}})")
                      .arg(deep)
                      .toStdString()}});
    const QString deepFetch =
        QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"%1","userId":"u","apiBaseUrl":"%2"})")
            .arg(kSecret, deepBackend.baseUrl());
    const QString withPassword =
        QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"k","apiBaseUrl":"%1"})").arg(passwordUrl);
    const HostRun second =
        runHost({"--trace", "--quit-after-ms", "5000", QStringLiteral(R"({"startingPage":"prescriptions"})")},
                deepFetch.toUtf8() + "\n" + withPassword.toUtf8() + "\n");
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.err.count("getResult: ok"), 3) << second.err.left(4000).toStdString();
    EXPECT_TRUE(second.err.contains("navigation: prescriptions")) << second.err.left(4000).toStdString();
    EXPECT_FALSE(second.err.contains("navigation: minis")) << second.err.left(4000).toStdString();
    ASSERT_GE(deepBackend.requests().size(), 1u);

    for (const HostRun* r : {&run, &second}) {
        EXPECT_FALSE(r->err.contains("hunter2")) << r->err.left(4000).toStdString();
        EXPECT_FALSE(r->out.contains("hunter2"));
        EXPECT_FALSE(r->err.contains(kSecret));
    }
}

namespace {

// The lines of a host's output that match `pattern`.
QStringList matching(const HostRun& run, const QRegularExpression& pattern) {
    return (run.out + '\n' + run.err).split('\n').filter(pattern);
}

// Fails on a secret in any output of the host, or on a line long enough to hold a body.
void expectNothingOf(const HostRun& run, const QStringList& secrets) {
    for (const QString& secret : secrets) {
        EXPECT_FALSE(run.err.contains(secret)) << secret.toStdString() << "\n"
                                               << run.err.left(4000).toStdString();
        EXPECT_FALSE(run.out.contains(secret)) << secret.toStdString();
    }
    for (const QString& line : (run.out + '\n' + run.err).split('\n'))
        EXPECT_LT(line.size(), 300) << line.left(300).toStdString();
}

} // namespace

// A configuration fetch that fails with a body echoing the key and a password, or with a body of 200 KB:
// the settings stay, the failed request leaves one warning and the module adds none of its own, and no
// output holds any of the body.
TEST(HostApplication, AFailedConfigurationFetchIsLoggedOnceWithoutItsBody) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kSecret));
    const QString echo =
        QStringLiteral(R"({"error":"invalid Apikey %1 for user admin:PW-31337"})").arg(kSecret);
    const QString large = QString(200 * 1024, QLatin1Char('y')) + echo;
    const QString fetch =
        QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"%1","userId":"u","apiBaseUrl":"%2"})")
            .arg(kSecret, backend.baseUrl());
    struct Row {
        const char* name;
        int status;
        QString body;
        QString warning; // a pattern; "<n>" stands for the milliseconds
    };
    const Row rows[] = {
        {"500 echoing the key", 500, echo,
         QStringLiteral("plyx.api: GET /api/v1/sdk_configuration failed after <n> ms: status 500")},
        {"401 of 200 KB", 401, large,
         QStringLiteral("plyx.api: GET /api/v1/sdk_configuration failed after <n> ms: status 401")},
        {"200 of 200 KB that is not JSON", 200, large,
         QStringLiteral("plyx.api: GET /api/v1/sdk_configuration failed after <n> ms: unreadable answer: "
                        "malformed JSON at byte 1")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearFaults();
        backend.setFault({{"method", "GET"},
                          {"path", "/api/v1/sdk_configuration"},
                          {"status", row.status},
                          {"body", row.body.toStdString()}});
        // The first message names a page that asks for nothing.
        const HostRun run = runHost(
            {"--trace", "--quit-after-ms", "6000", QStringLiteral(R"({"startingPage":"no-such-page"})")},
            fetch.toUtf8() + "\n");
        EXPECT_EQ(run.exitCode, 0);
        QStringList parts = row.warning.split(QStringLiteral("<n>"));
        for (QString& part : parts)
            part = QRegularExpression::escape(part);
        const QRegularExpression warning('^' + parts.join(QStringLiteral("\\d+")) + '$');
        EXPECT_EQ(matching(run, warning).size(), 1) << run.err.left(4000).toStdString();
        EXPECT_EQ(matching(run, QRegularExpression(QStringLiteral("sdk_configuration"))).size(), 1)
            << run.err.left(4000).toStdString();
        EXPECT_EQ(matching(run, QRegularExpression(QStringLiteral("configuration"))).size(), 1)
            << run.err.left(4000).toStdString();
        // The settings stay: the page of the first message's configuration.
        EXPECT_TRUE(run.err.contains("navigation: directory")) << run.err.left(4000).toStdString();
        expectNothingOf(
            run, {kSecret, QStringLiteral("PW-31337"), QStringLiteral("admin"), QStringLiteral("yyyy")});
    }
}

// A wrong API key: every request of either client is refused with 401, and each refused request leaves
// exactly one warning naming its method, path and status, never the key, the query or the base URL's user
// information.
TEST(HostApplication, EveryRefusedRequestOfEitherClientLeavesOneWarning) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kSecret));
    const QString base = QStringLiteral("http://someone:hunter2@127.0.0.1:%1").arg(backend.port());
    struct Row {
        const char* page;
        const char* category;
    };
    for (const Row& row : {Row{"assessments", "plyx.api"}, Row{"minis", "plyx.components"}}) {
        SCOPED_TRACE(row.page);
        backend.reset();
        const QString configuration =
            QStringLiteral(
                R"({"apiKey":"wrong-key-77","userId":"q-user-5","apiBaseUrl":"%1","startingPage":"%2"})")
                .arg(base, QLatin1String(row.page));
        const HostRun run = runHost({"--trace", "--quit-after-ms", "6000"}, configuration.toUtf8() + "\n");
        EXPECT_EQ(run.exitCode, 0);

        QMap<QString, int> refused; // "METHOD path" of every request the backend refused
        for (const auto& request : backend.requests()) {
            EXPECT_FALSE(request["authorization_ok"].get<bool>());
            ++refused[QString::fromStdString(request["method"].get<std::string>() + " " +
                                             request["path"].get<std::string>())];
        }
        ASSERT_FALSE(refused.isEmpty());
        int warnings = 0;
        for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
            const QRegularExpression line(QStringLiteral("^%1: %2 failed after \\d+ ms: status 401$")
                                              .arg(QRegularExpression::escape(QLatin1String(row.category)),
                                                   QRegularExpression::escape(it.key())));
            EXPECT_EQ(matching(run, line).size(), it.value()) << it.key().toStdString() << "\n"
                                                              << run.err.toStdString();
            warnings += it.value();
        }
        // No other line names a failed request.
        EXPECT_EQ(matching(run, QRegularExpression(QStringLiteral(" failed after \\d+ ms: "))).size(),
                  warnings)
            << run.err.toStdString();
        expectNothingOf(run,
                        {QStringLiteral("wrong-key-77"), QStringLiteral("hunter2"), QStringLiteral("someone"),
                         QStringLiteral("q-user-5"), QStringLiteral("user_id")});
    }
}

// The module's own categories print warnings by default; their debug and info lines show only when
// QT_LOGGING_RULES turns them on. The page of a video slider whose video is not a media address writes a
// debug line of the components and one of the transport when they are on, and a second message whose
// configuration fetch fails an info line of the components.
TEST(HostApplication, TheModulesDebugLinesShowOnlyWhenTurnedOn) {
    FixtureBackend backend;
    ASSERT_TRUE(backend.start(kSecret));
    const QByteArray key = QByteArray("Apikey ") + kSecret;
    nlohmann::ordered_json slider = nlohmann::ordered_json::parse(
        backend.send("GET", "/api/v1/assessments/13", {{"Authorization", key}}).body.toStdString());
    ASSERT_EQ(slider["result"]["assessment_type"], "Video-Slider");
    slider["result"]["assessment_video"] = "not an address";
    backend.setFault({{"method", "GET"}, {"path", "/api/v1/assessments/13"}, {"body", slider.dump()}});
    backend.setFault({{"method", "GET"}, {"path", "/api/v1/sdk_configuration"}, {"status", 500}});
    const QString configuration =
        QStringLiteral(
            R"({"apiKey":"%1","userId":"u","apiBaseUrl":"%2","startingPage":"assessment","assessmentId":13})")
            .arg(kSecret, backend.baseUrl());
    const QString failingFetch =
        QStringLiteral(R"({"fetchConfiguration":true,"apiKey":"%1","userId":"u","apiBaseUrl":"%2"})")
            .arg(kSecret, backend.baseUrl());
    const QRegularExpression moduleDebug(
        QStringLiteral("^(debug|info) plyx\\.(state|api|components|module): "));

    for (const bool turnedOn : {true, false}) {
        SCOPED_TRACE(turnedOn ? "turned on" : "by default");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type} %{category}: %{message}"));
        if (turnedOn)
            env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("plyx.*=true"));
        else
            env.remove(QStringLiteral("QT_LOGGING_RULES"));
        // Long enough for a loaded machine under AddressSanitizer to reach the slider's video (3 s was not).
        const HostRun run = runHost({"--quit-after-ms", "8000", configuration, failingFetch}, {}, env);
        EXPECT_EQ(run.exitCode, 0);
        const QStringList lines = matching(run, moduleDebug);
        if (turnedOn) {
            EXPECT_EQ(lines.filter(QStringLiteral("debug plyx.api: GET /api/v1/assessments/13")).size(), 1)
                << run.err.toStdString();
            EXPECT_EQ(
                lines.filter(QStringLiteral("debug plyx.components: the slider's video did not initialise"))
                    .size(),
                1)
                << run.err.toStdString();
            EXPECT_EQ(
                lines
                    .filter(QStringLiteral("info plyx.components: the backend configuration could not be "
                                           "fetched"))
                    .size(),
                1)
                << run.err.toStdString();
        } else {
            EXPECT_EQ(lines, QStringList()) << run.err.toStdString();
        }
    }
}

namespace {

// The test's environment without a display, and without a platform chosen: Qt would try its default one.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    return env;
}

} // namespace

TEST(HostApplication, TakesQtsStandardOptions) {
    const QString display = QProcessEnvironment::systemEnvironment().value("DISPLAY");
    ASSERT_FALSE(display.isEmpty()) << "the test needs a display";
    struct Row {
        QStringList arguments;
        bool display;
    };
    const Row rows[] = {
        {{"-platform", "offscreen"}, false},
        {{"-display", display}, false},
        {{"-style", "Basic", "--platform", "offscreen"}, false},
        {{"-style=Basic", "-reverse"}, true},
        // Written with "=", as --help-all lists them.
        {{"--platform=offscreen"}, false},
        {{"-platform=offscreen"}, false},
        {{"--display=" + display}, false},
        {{"-display=" + display, "--style=Basic"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        const HostRun run =
            runHost(row.arguments + QStringList{"--trace", "--quit-after-ms", "3000"}, {},
                    row.display ? QProcessEnvironment::systemEnvironment() : withoutDisplay());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("navigation: splash-page")) << run.err.toStdString();
    }
}

TEST(HostApplication, CommandLineErrors) {
    // Help needs no display; it names standard input and the exit codes, and --help-all Qt's own options.
    const HostRun help = runHost({"--help"}, {}, withoutDisplay());
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    const QString flowing = help.out.simplified();
    for (const char* part : {"--quit-after-ms", "each non-empty line of standard input", "Exit codes:",
                             "getResult: refused (CODE): MESSAGE", "2 an error of the command line"})
        EXPECT_TRUE(flowing.contains(part)) << part << "\n" << help.out.toStdString();
    EXPECT_FALSE(help.out.contains("platformpluginpath")) << help.out.toStdString();
    const HostRun helpAll = runHost({"--help-all"}, {}, withoutDisplay());
    EXPECT_EQ(helpAll.exitCode, 0) << helpAll.err.toStdString();
    EXPECT_TRUE(helpAll.out.contains("platformpluginpath")) << helpAll.out.toStdString();

    // Every error of the command line is refused before anything starts, with or without a display, with
    // its message and exit 2; a quit timer guards the rows that name another option.
    struct Row {
        QStringList arguments;
        QString message;
        bool usage; // whether the usage text follows
    };
    const QString missing = QStringLiteral("/nonexistent/plyx-config.json");
    // Files that open but cannot be read: a folder, and memory that is not mapped at offset 0.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString unreadable = QStringLiteral("/proc/self/mem");
    const Row rows[] = {
        {{"--quit-after-ms", "soon"}, "--quit-after-ms needs a whole number", true},
        {{"--quit-after-ms", "-5"}, "--quit-after-ms needs a whole number", true},
        {{"--screenshot-after-ms", "1.5", "--quit-after-ms", "3000"}, "--screenshot-after-ms needs", true},
        {{"--screenshot-after-ms", "", "--quit-after-ms", "3000"}, "--screenshot-after-ms needs", true},
        {{"--no-such-option", "--quit-after-ms", "3000"}, "Unknown option 'no-such-option'", true},
        {{"-platform"}, "Missing value after '-platform'", true},
        {{"--config", missing, "--quit-after-ms", "3000"}, "cannot read the --config file " + missing, false},
        {{"--config", unreadable, "--quit-after-ms", "3000"},
         "cannot read the --config file " + unreadable,
         false},
        {{"--config", folder.path(), "--quit-after-ms", "3000"},
         "cannot read the --config file " + folder.path(),
         false},
        {{"--screenshot", "", "--quit-after-ms", "3000"}, "--screenshot needs a file name", true},
        {{"--screenshot=", "--quit-after-ms", "3000"}, "--screenshot needs a file name", true},
    };
    for (const Row& row : rows) {
        for (const bool display : {true, false}) {
            SCOPED_TRACE(
                (row.arguments.join(' ') + (display ? " (display)" : " (no display)")).toStdString());
            const HostRun run =
                display ? runHost(row.arguments, {}) : runHost(row.arguments, {}, withoutDisplay());
            EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains("plyx_host: " + row.message)) << run.err.toStdString();
            EXPECT_EQ(run.err.contains("Usage:"), row.usage) << run.err.toStdString();
        }
    }

    // A run with nothing to open its window on, or a display that does not answer, ends the same way.
    const QString configuration = QStringLiteral(R"({"startingPage":"minis"})");
    const QString noWindowSystem = QStringLiteral("plyx_host: no window system could be started");
    const HostRun withoutOne = runHost({configuration}, {}, withoutDisplay());
    EXPECT_EQ(withoutOne.exitCode, 2) << withoutOne.err.toStdString();
    EXPECT_TRUE(withoutOne.err.contains(noWindowSystem)) << withoutOne.err.toStdString();
    const HostRun deadDisplay = runHost({"-display", ":4097", configuration}, {});
    EXPECT_EQ(deadDisplay.exitCode, 2) << deadDisplay.err.toStdString();
    EXPECT_TRUE(deadDisplay.err.contains(noWindowSystem)) << deadDisplay.err.toStdString();

    // A screenshot that cannot be saved ends the run with a failure, before the quit timer.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const HostRun shot = runHost({"--screenshot", dir.filePath("missing/folder/shot.png"),
                                  "--screenshot-after-ms", "300", "--quit-after-ms", "20000"},
                                 {});
    EXPECT_NE(shot.exitCode, 0);
    EXPECT_TRUE(shot.err.contains("could not save the screenshot")) << shot.err.toStdString();
}

TEST(HostApplication, ReadsAConfigurationFileAndSavesAScreenshot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString configFile = dir.filePath("config.json");
    QFile file(configFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"startingPage":"assessment","assessmentId":3})");
    file.close();
    const QString shot = dir.filePath("shot.png");
    const HostRun run = runHost({"--trace", "--config", configFile, "--screenshot", shot,
                                 "--screenshot-after-ms", "800", "--quit-after-ms", "4000"},
                                {});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("navigation: assessment")) << run.err.toStdString();
    QImage image(shot);
    EXPECT_EQ(image.size(), QSize(390, 844));
}
