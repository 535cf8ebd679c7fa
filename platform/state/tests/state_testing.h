#pragma once

#include <QCoreApplication>
#include <QCoroSignal>
#include <QEventLoop>
#include <QObject>

#include <plyx/state/state.h>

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

// A synchronous holder the tests set and step; many holders of the tests watch it.
struct Counter : Notifier<int> {
    int build(Ref&) override { return 0; }
    void increment() { setState(state() + 1); }
    void set(int v) { setState(v); }
};
inline const NotifierProvider<Counter> counterProvider("counterProvider");

} // namespace plyx::state::testing
