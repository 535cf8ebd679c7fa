#pragma once

// What the bench drivers share around their probe processes: running one and reading what it printed, and
// writing the JSON data files they grow for the fixture backend.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>

namespace plyx::bench {

// What one probe run printed, as "key: number" lines by key; empty with `error` set when it failed.
struct Probe {
    std::map<QString, double> values;
    QString error;
};

// Runs `program` with `arguments` for at most `timeoutMs`; the run fails when it does not finish, ends with
// anything but 0, or prints none of `required`'s keys.
inline Probe runProbe(const QString& program, const QStringList& arguments, int timeoutMs,
                      const QStringList& required) {
    Probe probe;
    QProcess process;
    process.start(program, arguments);
    const QString name = arguments.mid(0, 2).join(QLatin1Char(' '));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        probe.error = QStringLiteral("%1 did not finish").arg(name);
        return probe;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const qsizetype colon = line.indexOf(": ");
        if (colon > 0)
            probe.values[QString::fromUtf8(line.left(colon))] = line.mid(colon + 2).toDouble();
    }
    bool complete = true;
    for (const QString& key : required)
        complete = complete && probe.values.count(key) > 0;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !complete) {
        probe.values.clear();
        probe.error = QStringLiteral("%1 failed (exit %2): %3")
                          .arg(name)
                          .arg(process.exitCode())
                          .arg(QString::fromUtf8(process.readAllStandardError()).trimmed().right(2000));
    }
    return probe;
}

// Writes `document` as compact JSON to `name` in `dir`.
inline bool writeJson(const QDir& dir, const QString& name, const QJsonDocument& document) {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(document.toJson(QJsonDocument::Compact)) > 0;
}

} // namespace plyx::bench
