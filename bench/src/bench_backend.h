#pragma once

// A fixture backend of a bench's own on 127.0.0.1, started as a child process and stopped with the object.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace plyx::bench {

class BenchBackend {
public:
    // Starts `program` on a free port with `apiKey` and the extra arguments (data and media folders); false
    // with the reason in `error` when it does not come up or prints no port.
    bool start(const QString& program, const QString& apiKey, const QStringList& extraArguments,
               QString& error) {
        m_process.setProgram(program);
        m_process.setArguments(QStringList{"--port", "0", "--api-key", apiKey, "--watch-stdin"} +
                               extraArguments);
        m_process.start();
        if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(10000)) {
            error = QStringLiteral("the fixture backend did not start: %1").arg(m_process.errorString());
            return false;
        }
        bool ok = false;
        m_port = m_process.readLine().trimmed().toUShort(&ok);
        if (!ok)
            error = QStringLiteral("the fixture backend printed no port");
        return ok;
    }

    BenchBackend() = default;
    BenchBackend(const BenchBackend&) = delete;
    BenchBackend& operator=(const BenchBackend&) = delete;
    ~BenchBackend() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    [[nodiscard]] QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

} // namespace plyx::bench
