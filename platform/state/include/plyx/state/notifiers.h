#pragma once

#include "providers.h"

namespace plyx::state {

template <class N> class NotifierElement;
template <class N> class AsyncNotifierElement;

namespace detail {

// What both notifier kinds share: the ref of the current build, the link to the element's watchers, and a
// life token for the checks after a `co_await`.
class NotifierBase {
public:
    virtual ~NotifierBase() = default;

    // Whether this notifier still exists. Take it before a `co_await` and check it afterwards, before
    // touching the notifier: the holder may have been disposed meanwhile.
    [[nodiscard]] Alive alive() const { return Alive(m_life); }

protected:
    NotifierBase() = default;

    // The ref of the current build. After a `co_await`, `ref().mounted()` (on a copy taken before the
    // await) tells whether that build is still the current one.
    Ref& ref() {
        if (!m_ref)
            throw DisposedRefError();
        return *m_ref;
    }

    void notify() {
        if (m_notify) {
            auto notifyCopy = m_notify;
            notifyCopy();
        }
    }

private:
    template <class N> friend class state::NotifierElement;
    template <class N> friend class state::AsyncNotifierElement;

    std::optional<Ref> m_ref;
    std::function<void()> m_notify;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace detail

// ---------------------------------------------------------------------------------------------------------
// A holder whose state a notifier object owns and replaces. The notifier lives as long as the holder; an
// invalidation builds its initial state again. A build that throws leaves the holder in error: reading its
// state rethrows the error until a build succeeds or the notifier sets a state.
template <class T> class Notifier : public detail::NotifierBase {
public:
    using State = T;

    [[nodiscard]] const T& state() const {
        if (m_error)
            std::rethrow_exception(m_error);
        return *m_state;
    }
    // Replaces the state and tells the watchers.
    void setState(T next) {
        const bool changed = m_error || detail::shouldNotify(m_state, next);
        m_state.emplace(std::move(next));
        m_error = nullptr;
        if (changed)
            notify();
    }

protected:
    virtual T build(Ref& ref) = 0;

private:
    template <class N> friend class NotifierElement;
    std::optional<T> m_state;
    std::exception_ptr m_error;
};

template <class N> class NotifierProvider;

template <class N> class NotifierElement : public ElementBase {
public:
    using T = typename N::State;
    NotifierElement(ProviderContainer& c, const NotifierProvider<N>& provider);
    ~NotifierElement() override { m_notifier->m_notify = nullptr; }
    const T& get() const { return m_notifier->state(); }
    N& notifier() { return *m_notifier; }

protected:
    bool build(const std::shared_ptr<BuildScope>& scope, bool) override {
        Notifier<T>& n = *m_notifier;
        n.m_notify = nullptr;
        n.m_ref.emplace(scope);
        bool notify = true;
        try {
            T next = n.build(*n.m_ref);
            notify = n.m_error || detail::shouldNotify(n.m_state, next);
            n.m_state.emplace(std::move(next));
            n.m_error = nullptr;
        } catch (...) {
            n.m_state.reset();
            n.m_error = std::current_exception();
        }
        n.m_notify = [this] { notifySubscribers(); };
        return notify;
    }

private:
    std::shared_ptr<N> m_notifier;
};

// Access to the notifier object of a notifier holder, for calling its operations.
template <class Provider, class N, class Element> struct NotifierAccess {
    const Provider* provider;
    using ReadType = N&;
    [[nodiscard]] const ProviderKey& key() const { return provider->key(); }
    [[nodiscard]] WatchId watchId() const { return {provider->key(), "notifier", true}; }
    static N& readFrom(Element& element) { return element.notifier(); }
    Element& elementIn(ProviderContainer& c) const { return provider->elementIn(c); }
    Subscription subscribeIn(ProviderContainer& c, std::function<void()> f) const {
        return provider->subscribeIn(c, std::move(f));
    }
};

template <class N>
class NotifierProvider : public detail::ProviderBase<NotifierProvider<N>, NotifierElement<N>> {
    using Base = detail::ProviderBase<NotifierProvider<N>, NotifierElement<N>>;

public:
    using T = typename N::State;
    using ReadType = T;
    using Factory = std::function<std::shared_ptr<N>()>;

    explicit NotifierProvider(
        std::string name = {}, bool autoDispose = false,
        Factory factory = [] { return std::make_shared<N>(); })
        : Base(std::move(name), autoDispose)
        , m_factory(std::move(factory)) {}

    static T readFrom(const NotifierElement<N>& element) { return element.get(); }
    [[nodiscard]] NotifierAccess<NotifierProvider, N, NotifierElement<N>> notifier() const { return {this}; }

    // Answers for this holder with notifiers made by `factory` (a fake, in tests).
    [[nodiscard]] Override overrideWith(Factory factory) const {
        return this->overrideWithProvider(
            NotifierProvider(this->name(), this->m_autoDispose, std::move(factory)));
    }

    Factory m_factory;
};

template <class N>
NotifierElement<N>::NotifierElement(ProviderContainer& c, const NotifierProvider<N>& provider)
    : ElementBase(c, provider.key(), provider.m_autoDispose, provider.name())
    , m_notifier(provider.m_factory()) {}

// ---------------------------------------------------------------------------------------------------------
// A holder whose state is asynchronous and owned by a notifier: its build is a coroutine that gives the
// first value; its operations move it through loading (keeping the previous result), data and error
// (keeping the previous data). Readers see an AsyncValue, as with a FutureProvider.
//
// The notifier is kept alive until a running build ends, but a build that was superseded or disposed is
// dropped: after each `co_await` a build checks `ref.mounted()` before going on. Operations that await
// check `alive()` (taken before the await) before touching the notifier again.
template <class T> class AsyncNotifier : public detail::NotifierBase {
public:
    using State = AsyncValue<T>;
    using Value = T;

    [[nodiscard]] const AsyncValue<T>& state() const { return m_state; }
    // Replaces the state and tells the watchers.
    void setState(AsyncValue<T> next) {
        m_state = std::move(next);
        notify();
    }
    // Loading, keeping the previous data or error.
    void setLoading() { setState(m_state.refreshing()); }
    void setData(T value) { setState(AsyncValue<T>::data(std::move(value))); }
    // In error, keeping the previous data.
    void setError(std::exception_ptr error) {
        setState(AsyncValue<T>::error(std::move(error)).withPreviousData(m_state));
    }

protected:
    virtual QCoro::Task<T> build(Ref ref) = 0;

private:
    template <class N> friend class AsyncNotifierElement;
    AsyncValue<T> m_state = AsyncValue<T>::loading();
};

template <class N> class AsyncNotifierProvider;

template <class N> class AsyncNotifierElement : public ElementBase {
public:
    using T = typename N::Value;
    AsyncNotifierElement(ProviderContainer& c, const AsyncNotifierProvider<N>& provider);
    ~AsyncNotifierElement() override { m_notifier->m_notify = nullptr; }
    const AsyncValue<T>& get() const { return m_notifier->state(); }
    N& notifier() { return *m_notifier; }

protected:
    bool build(const std::shared_ptr<BuildScope>& scope, bool fromDependency) override {
        const bool first = !m_started;
        m_started = true;
        AsyncNotifier<T>& n = *m_notifier;
        n.m_notify = nullptr;
        n.m_ref.emplace(scope);
        n.m_state = first ? AsyncValue<T>::loading()
                          : n.m_state.reloading(fromDependency ? Reload::reload : Reload::refresh);
        run(scope, m_notifier);
        if (scope->alive)
            n.m_notify = [this] { notifySubscribers(); };
        return !first;
    }

private:
    // Runs one build, keeping the notifier alive until it ends; a result for a superseded build is dropped.
    static QCoro::Task<> run(std::shared_ptr<BuildScope> scope, std::shared_ptr<N> notifier) {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await static_cast<AsyncNotifier<T>&>(*notifier).build(Ref(scope)));
        } catch (...) {
            error = std::current_exception();
        }
        if (!scope->alive || !scope->element)
            co_return;
        AsyncNotifier<T>& n = *notifier;
        n.m_state = value ? AsyncValue<T>::data(std::move(*value))
                          : AsyncValue<T>::error(error).withPreviousData(n.m_state);
        static_cast<AsyncNotifierElement*>(scope->element)->notifySubscribers();
    }

    std::shared_ptr<N> m_notifier;
    bool m_started = false;
};

template <class N>
class AsyncNotifierProvider : public detail::ProviderBase<AsyncNotifierProvider<N>, AsyncNotifierElement<N>> {
    using Base = detail::ProviderBase<AsyncNotifierProvider<N>, AsyncNotifierElement<N>>;

public:
    using T = typename N::Value;
    using ReadType = AsyncValue<T>;
    using Factory = std::function<std::shared_ptr<N>()>;

    explicit AsyncNotifierProvider(
        std::string name = {}, bool autoDispose = false,
        Factory factory = [] { return std::make_shared<N>(); })
        : Base(std::move(name), autoDispose)
        , m_factory(std::move(factory)) {}

    static AsyncValue<T> readFrom(const AsyncNotifierElement<N>& element) { return element.get(); }
    [[nodiscard]] NotifierAccess<AsyncNotifierProvider, N, AsyncNotifierElement<N>> notifier() const {
        return {this};
    }

    [[nodiscard]] Override overrideWith(Factory factory) const {
        return this->overrideWithProvider(
            AsyncNotifierProvider(this->name(), this->m_autoDispose, std::move(factory)));
    }

    Factory m_factory;
};

template <class N>
AsyncNotifierElement<N>::AsyncNotifierElement(ProviderContainer& c, const AsyncNotifierProvider<N>& provider)
    : ElementBase(c, provider.key(), provider.m_autoDispose, provider.name())
    , m_notifier(provider.m_factory()) {}

// ---------------------------------------------------------------------------------------------------------
// Families of notifier holders: one notifier per key, made as `N(key)`.
template <class N, class Arg>
Family<NotifierProvider<N>, Arg> notifierFamily(std::string name = {}, bool autoDispose = false) {
    return Family<NotifierProvider<N>, Arg>([name, autoDispose](const Arg& key) {
        return NotifierProvider<N>(name, autoDispose, [key] { return std::make_shared<N>(key); });
    });
}

template <class N, class Arg>
Family<AsyncNotifierProvider<N>, Arg> asyncNotifierFamily(std::string name = {}, bool autoDispose = false) {
    return Family<AsyncNotifierProvider<N>, Arg>([name, autoDispose](const Arg& key) {
        return AsyncNotifierProvider<N>(name, autoDispose, [key] { return std::make_shared<N>(key); });
    });
}

} // namespace plyx::state
