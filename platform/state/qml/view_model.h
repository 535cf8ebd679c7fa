#pragma once

#include <plyx/state/state.h>

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

#include <concepts>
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
    QML_ANONYMOUS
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

    // Stops watching for good, so that holders nothing else watches can go at the end of the turn; what the
    // view model shows stays as it was. For a page that starts to leave while its exit transition still
    // shows it: a new page opened meanwhile starts from fresh holders.
    Q_INVOKABLE void detach();

signals:
    void asyncStateChanged();

protected:
    // Called once the container is known, and again after every `restart()`.
    virtual void attached() = 0;

    // Drops every watch and calls `attached()` again; does nothing before the view model is attached or
    // once it is detached.
    void restart();

    // Sets what the screen shows of its main holder.
    void setAsyncState(bool loading, bool error);

    // Runs `onChange(value)` after every change of the holder for as long as this view model lives.
    template <class P, class F> void watch(const P& provider, F onChange) {
        m_subscriptions.push_back(m_container->listen(provider, std::move(onChange)));
    }
    // Calls `onChange()` at each change of the holder without reading it: for a holder whose value may be
    // an error that the callback itself handles.
    template <class P, class F> void onEveryChange(const P& provider, F onChange) {
        m_subscriptions.push_back(provider.subscribeIn(*m_container, std::move(onChange)));
    }
    // The value of a holder; for a notifier access, the notifier itself (not a copy).
    template <class P> decltype(auto) read(const P& provider) { return m_container->read(provider); }

    // Follows the screen's main asynchronous holder: `loading` and `error` as the screen shows them (`keep`
    // says what it keeps showing while the holder loads again), and `onData(value)` whenever there is data to
    // show. Works for every holder whose value is an AsyncValue.
    template <class P, class F> void watchAsync(const P& provider, F onData, Keep keep = {}) {
        auto apply = [this, onData, keep](const auto& value) {
            const bool loading = value.showsLoading(keep);
            const bool error = value.showsError(keep);
            if (!loading && !error && value.hasValue())
                onData(*value.value());
            setAsyncState(loading, error);
        };
        watch(provider, apply);
        apply(read(provider));
    }

    // The usual case of watchAsync: keeps the data in `target` and announces it with `changed`, only when it
    // differs from what is there (an equal list does not reset what QML built from it).
    template <class P, class T, class Owner>
    void bindAsync(const P& provider, T& target, void (Owner::*changed)(), Keep keep = {}) {
        watchAsync(
            provider, [this, &target, changed](const T& value) { assign(target, value, changed); }, keep);
    }

    // Follows a synchronous holder as the screen's main state: `onValue(value)` now and after every change;
    // a holder whose build failed puts the screen in error.
    template <class P, class F> void watchValue(const P& provider, F onValue) {
        auto apply = [this, provider, onValue]() {
            try {
                onValue(read(provider));
                setAsyncState(false, false);
            } catch (const std::exception& e) {
                logFailure(e.what());
                setAsyncState(false, true);
            }
        };
        m_subscriptions.push_back(provider.subscribeIn(*m_container, apply));
        apply();
    }

    // Keeps the value of a synchronous holder in `target`, announced with `changed` when it differs.
    template <class P, class T, class Owner>
    void bind(const P& provider, T& target, void (Owner::*changed)()) {
        watchValue(provider, [this, &target, changed](const T& value) { assign(target, value, changed); });
    }

    // The setter of a key property: stores the new key, announces it and follows the holders of that key.
    template <class K, class Owner> void setKey(K& key, const K& next, void (Owner::*changed)()) {
        if (key == next)
            return;
        key = next;
        emit(static_cast<Owner*>(this)->*changed)();
        restart();
    }

    // Runs an action that QML called; a failure is logged and goes no further.
    template <class F> void safely(const char* what, F action) noexcept {
        try {
            action();
        } catch (const std::exception& e) {
            logFailure(what, e.what());
        } catch (...) {
            logFailure(what, "unknown error");
        }
    }

    template <class T, class Owner> void assign(T& target, const T& value, void (Owner::*changed)()) {
        if constexpr (std::equality_comparable<T>) {
            if (target == value)
                return;
        }
        target = value;
        emit(static_cast<Owner*>(this)->*changed)();
    }

private:
    void start();
    void logFailure(const char* what, const char* detail = nullptr) const;

    ProviderContainer* m_container = nullptr;
    std::vector<Subscription> m_subscriptions;
    // Loading until attached: QML builds on this state before the view model has read anything, and must
    // not take the empty data of a holder not yet watched for the answer.
    bool m_loading = true;
    bool m_error = false;
    bool m_asyncStateSet = false;
    bool m_detached = false;
};

} // namespace plyx::state
