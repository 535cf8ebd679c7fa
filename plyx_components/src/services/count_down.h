#pragma once

#include <plyx/timer/count_down_timer.h>

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <memory>

namespace plyx {

// A count-down stop-watch for a screen, on the module's clock holder:
// `CountDown { presetMs: 5000; onEnded: ... }`. It publishes the remaining whole seconds; the screen formats
// them. A change of the preset starts over, stopped, from the new preset.
class CountDown : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int presetMs READ presetMs WRITE setPresetMs NOTIFY presetMsChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit CountDown(QObject* parent = nullptr);
    ~CountDown() override;

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] int presetMs() const { return m_presetMs; }
    void setPresetMs(int presetMs);
    [[nodiscard]] int seconds() const;
    [[nodiscard]] bool running() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void reset();
    // Stops for good; nothing is published afterwards.
    Q_INVOKABLE void release();

signals:
    void presetMsChanged();
    void secondsChanged();
    void runningChanged();
    void ended();

private:
    void makeTimer();

    std::unique_ptr<timer::CountDownTimer> m_timer;
    int m_presetMs = 0;
    bool m_completed = false;
};

// A fixed wait for a screen, from the module's delay holder: `DelayTimer { durationMs: 2000; onElapsed: ...
// }`. start() while waiting does nothing; cancel() drops the wait under way.
class DelayTimer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int durationMs READ durationMs WRITE setDurationMs NOTIFY durationMsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    explicit DelayTimer(QObject* parent = nullptr)
        : QObject(parent) {}

    [[nodiscard]] int durationMs() const { return m_durationMs; }
    void setDurationMs(int durationMs);
    [[nodiscard]] bool running() const { return m_running; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void cancel();

signals:
    void durationMsChanged();
    void runningChanged();
    void elapsed();

private:
    void setRunning(bool running);

    int m_durationMs = 0;
    bool m_running = false;
    quint64 m_generation = 0;
};

} // namespace plyx
