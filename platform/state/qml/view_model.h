#pragma once

#include <plyx/state/state.h>

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <vector>

namespace plyx::state {

// Binds the container to a QML engine, so the view models of its screens find it. The engine keeps only
// a weak link: a container that goes before its engine is simply no longer found.
void attachContainer(QQmlEngine& engine, ProviderContainer& container);
[[nodiscard]] ProviderContainer* containerOf(const QQmlEngine* engine);

// The one bridge between state holders and QML. A view model lives as long as the screen item that
// declares it; what it watches is released with it, so holders only that screen used are disposed.
//
// A view model attaches once QML has set its properties (at component completion), so a keyed view model
// never watches a holder for a key it does not have yet. Subclasses set their watches up in `attached()`;
// a keyed one calls `restart()` when its key changes, which drops every watch and sets them up again.
class ViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The state of the screen's main asynchronous holder: what the screen shows.
    Q_PROPERTY(bool loading READ loading NOTIFY asyncStateChanged)
    Q_PROPERTY(bool error READ error NOTIFY asyncStateChanged)
public:
    explicit ViewModel(QObject* parent = nullptr);
    ~ViewModel() override;

    void classBegin() override {}
    void componentComplete() override;

    // For use from C++ (tests, the module frame): attach to a container directly.
    void attachTo(ProviderContainer& container);
    [[nodiscard]] ProviderContainer* container() const { return m_container; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool error() const { return m_error; }

signals:
    void asyncStateChanged();

protected:
    // Called once the container is known, and again after every `restart()`.
    virtual void attached() = 0;

    // Drops every watch and calls `attached()` again; does nothing before the view model is attached.
    void restart();

    // Sets what the screen shows of its main holder.
    void setAsyncState(bool loading, bool error);

    // Runs `onChange` after every change of the holder for as long as this view model lives.
    template <class P, class F> void watch(const P& provider, F onChange) {
        m_subscriptions.push_back(m_container->listen(provider, std::move(onChange)));
    }
    template <class P> auto read(const P& provider) { return m_container->read(provider); }

    // Follows the screen's main asynchronous holder: `loading` while there is nothing earlier to show,
    // `error` after a failure, and `onData(value)` whenever data is there (also while it refreshes).
    template <class T, class F> void watchAsync(const FutureProvider<T>& provider, F onData) {
        auto apply = [this, onData](const AsyncValue<T>& value) {
            const bool loading = value.showsLoading();
            if (value.hasValue() && !loading)
                onData(*value.value());
            setAsyncState(loading, value.showsError());
        };
        watch(provider, apply);
        apply(read(provider));
    }

private:
    void start();

    ProviderContainer* m_container = nullptr;
    std::vector<Subscription> m_subscriptions;
    bool m_loading = false;
    bool m_error = false;
};

} // namespace plyx::state
