/*
 * Provides QML count-down and fixed-delay timers that read their clock and delay from the provider
 * container of the engine that made them, falling back to the system clock. CountDown builds its
 * CountDownTimer only at componentComplete and rebuilds it on each later preset change, forwarding
 * the timer's signals. DelayTimer runs one detached coroutine per start. A generation counter lets
 * a cancelled or superseded wait wake without effect.
 */
#include "services/count_down.h"

#include "utils/components_logging.h"
#include <plyx/timer/timer_providers.h>
#include <view_model.h>

#include <QPointer>

#include <chrono>

namespace plyx {

namespace {

// The holder's value in the container of the engine that made `object`, or `fallback()` for an object made
// outside QML or a holder that failed.
template <class P, class F> auto readOr(const QObject* object, const P& provider, F fallback) {
    // When no container is found, the fallback is used. A holder that throws is logged and also
    // falls back.
    try {
        if (auto* container = state::containerOf(qmlEngine(object)))
            return container->read(provider);
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "a time holder failed, the system clock is used:" << e.what();
    }
    return fallback();
}

std::shared_ptr<timer::Clock> clockFor(const QObject* object) {
    return readOr(object, timer::clockProvider, [] { return timer::systemClock(); });
}

std::shared_ptr<timer::Delay> delayFor(const QObject* object) {
    return readOr(object, timer::delayProvider, [] { return timer::clockDelay(timer::systemClock()); });
}

} // namespace

CountDown::CountDown(QObject* parent)
    : QObject(parent) {}

CountDown::~CountDown() = default;

void CountDown::componentComplete() {
    // The timer is built only once QML has set the properties, so an initial preset does not build
    // a timer only to discard it.
    m_completed = true;
    makeTimer();
}

void CountDown::setPresetMs(int presetMs) {
    if (presetMs == m_presetMs)
        return;
    m_presetMs = presetMs;
    emit presetMsChanged();
    if (m_completed) {
        // Read before makeTimer replaces the timer; runningChanged is emitted only when a running
        // timer was replaced, since that is when the state changes.
        const bool wasRunning = running();
        makeTimer();
        emit secondsChanged();
        if (wasRunning)
            emit runningChanged();
    } else {
        // Before completion the seconds shown are the preset's; a binding read them already.
        emit secondsChanged();
    }
}

int CountDown::seconds() const {
    // Before completion the preset is shown truncated to whole seconds: 5500 ms gives 5.
    return m_timer ? m_timer->seconds() : m_presetMs / 1000;
}

bool CountDown::running() const {
    return m_timer && m_timer->isRunning();
}

void CountDown::makeTimer() {
    // The old timer is released before the unique_ptr drops it, so it publishes nothing more.
    if (m_timer)
        m_timer->release();
    m_timer = std::make_unique<timer::CountDownTimer>(m_presetMs, clockFor(this));
    connect(m_timer.get(), &timer::CountDownTimer::secondChanged, this, &CountDown::secondsChanged);
    connect(m_timer.get(), &timer::CountDownTimer::runningChanged, this, &CountDown::runningChanged);
    connect(m_timer.get(), &timer::CountDownTimer::ended, this, &CountDown::ended);
}

void CountDown::start() {
    if (m_timer)
        m_timer->start();
}

void CountDown::stop() {
    if (m_timer)
        m_timer->stop();
}

void CountDown::reset() {
    if (m_timer)
        m_timer->reset();
}

void CountDown::release() {
    if (m_timer)
        m_timer->release();
}

void DelayTimer::setDurationMs(int durationMs) {
    if (durationMs == m_durationMs)
        return;
    m_durationMs = durationMs;
    emit durationMsChanged();
}

void DelayTimer::setRunning(bool running) {
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
}

void DelayTimer::start() {
    if (m_running)
        return;
    // For example, start takes generation 1 and cancel moves it to 2. The wait for 1 then wakes,
    // sees 2 and does nothing, and a later start waits on 3.
    const quint64 generation = ++m_generation;
    setRunning(true);
    // The wait outlives this object when the screen goes first; it then touches nothing.
    [](QPointer<DelayTimer> self, std::shared_ptr<timer::Delay> delay, std::chrono::milliseconds duration,
       quint64 generation) -> QCoro::Task<> {
        co_await delay->wait(duration);
        // The QPointer is null once the DelayTimer has been destroyed, so a wait that outlives the
        // screen touches nothing.
        if (!self || self->m_generation != generation)
            co_return;
        self->setRunning(false);
        // Checked again because a handler of runningChanged may have destroyed the object.
        if (self)
            emit self->elapsed();
    }(QPointer<DelayTimer>(this), delayFor(this), std::chrono::milliseconds(m_durationMs), generation);
}

void DelayTimer::cancel() {
    ++m_generation;
    setRunning(false);
}

} // namespace plyx
