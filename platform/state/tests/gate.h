#pragma once

#include <QCoreApplication>
#include <QCoroSignal>
#include <QEventLoop>
#include <QObject>

namespace plyx::state::testing {

// Runs the event loop until nothing more is queued for this turn (deferred disposal runs then).
inline void endOfTurn() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A door asynchronous work waits behind, opened by the test.
class Gate : public QObject {
    Q_OBJECT
public:
    QCoro::Task<> wait() { co_await qCoro(this, &Gate::opened); }
    // Opens the door and lets everything waiting run on.
    void open() {
        emit opened();
        endOfTurn();
    }
signals:
    void opened();
};

} // namespace plyx::state::testing
