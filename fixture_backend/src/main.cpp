// Fake backend for tests: a local HTTP server that answers like the real REST backend.
// Prints the port it listens on as the first line of stdout.

#include "fixture_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>

#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Fake backend for tests");
    parser.addHelpOption();
    // The default "0" lets listen pick any free port.
    const QCommandLineOption portOption("port", "Port on 127.0.0.1 (0: any free port).", "N", "0");
    const QCommandLineOption keyOption("api-key", "API key that requests must carry.", "KEY", "");
    // The defaults come from the PLYX_FIXTURE_DATA_DIR and PLYX_FIXTURE_MEDIA_DIR macros.
    const QCommandLineOption dataOption("data", "Directory with the answers' data.", "DIR",
                                        PLYX_FIXTURE_DATA_DIR);
    const QCommandLineOption mediaOption("media",
                                         "Directory with the generated media, served ahead of <data>/media.",
                                         "DIR", PLYX_FIXTURE_MEDIA_DIR);
    const QCommandLineOption watchOption("watch-stdin", "Exit when stdin is closed (owner gone).");
    parser.addOptions({portOption, keyOption, dataOption, mediaOption, watchOption});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // toUInt rejects text and negative numbers but accepts 65536, hence the range check. Bad
    // arguments exit with 2 and a failed listen with 1.
    if (!portOk || port > 65535) {
        std::cerr << "invalid --port\n";
        return 2;
    }

    plyx::fixture::FixtureServer server(parser.value(keyOption), parser.value(dataOption),
                                        parser.value(mediaOption));
    const quint16 actualPort = server.listen(static_cast<quint16>(port));
    if (actualPort == 0) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    // endl flushes, so a parent reading the pipe sees the port line at once.
    std::cout << actualPort << std::endl;

    if (parser.isSet(watchOption)) {
        auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
            char buffer[256];
            // Whatever arrives on stdin is read and discarded. End of file (0) or an error quits,
            // and disabling the notifier stops it firing again on the closed descriptor.
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                notifier->setEnabled(false);
                QCoreApplication::quit();
            }
        });
    }
    return app.exec();
}
