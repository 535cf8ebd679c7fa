#pragma once

#include "async_value.h"
#include "container.h"

#include <QCoroTask>
#include <QString>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace plyx::state {

namespace detail {

// A unique token per declared holder or family.
inline const void* newProviderIdentity() {
    static std::uintptr_t counter = 0;
    return reinterpret_cast<const void*>(++counter);
}

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };

// Plain values (numbers, texts, and optionals of them) notify only when they change; records notify on
// every replacement, even by an equal one.
template <class T> constexpr bool comparesByValue() {
    if constexpr (IsOptional<T>::value)
        return comparesByValue<typename IsOptional<T>::Inner>();
    else
        return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, QString> ||
               std::is_same_v<T, std::string>;
}

template <class T> bool shouldNotify(const std::optional<T>& previous, const T& next) {
    if (!previous)
        return true;
    if constexpr (comparesByValue<T>())
        return !(*previous == next);
    else
        return true;
}

// Shared plumbing of every provider kind: identity, element lookup, subscription.
template <class Derived, class Element> class ProviderBase {
public:
    [[nodiscard]] const ProviderKey& key() const { return m_key; }
    [[nodiscard]] const std::string& name() const { return m_name; }

    Element& elementIn(ProviderContainer& container) const {
        auto& element = static_cast<Element&>(container.elementFor(m_key, [this](ProviderContainer& c) {
            return std::make_unique<Element>(c, static_cast<const Derived&>(*this));
        }));
        element.ensureBuilt();
        return element;
    }

    Subscription subscribeIn(ProviderContainer& container, std::function<void()> onChange) const {
        return elementIn(container).subscribe(std::move(onChange));
    }

    // A selection of one part of the value: watchers hear of it only when that part changes.
    template <class F> auto select(F selector) const;

protected:
    // Copies keep the identity of the original: a holder is one holder however often it is copied.
    ProviderBase(std::string name, bool autoDispose)
        : m_name(std::move(name))
        , m_autoDispose(autoDispose) {
        m_key.origin = newProviderIdentity();
    }

public:
    ProviderKey m_key;
    std::string m_name;
    bool m_autoDispose;
};

} // namespace detail

// ---------------------------------------------------------------------------------------------------------
// A synchronous holder computed from other holders.
template <class T> class Provider;

template <class T> class ValueElement : public ElementBase {
public:
    ValueElement(ProviderContainer& c, const Provider<T>& provider);
    const T& get() const {
        if (m_error)
            std::rethrow_exception(m_error);
        return *m_value;
    }

protected:
    bool build(const std::shared_ptr<BuildScope>& scope, bool) override {
        Ref ref(scope);
        try {
            T next = m_builder(ref);
            bool notify = m_error || detail::shouldNotify(m_value, next);
            m_value.emplace(std::move(next));
            m_error = nullptr;
            return notify;
        } catch (...) {
            m_value.reset();
            m_error = std::current_exception();
            return true;
        }
    }

private:
    std::function<T(Ref&)> m_builder;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

template <class T> class Provider : public detail::ProviderBase<Provider<T>, ValueElement<T>> {
    using Base = detail::ProviderBase<Provider<T>, ValueElement<T>>;

public:
    using ReadType = T;
    using Builder = std::function<T(Ref&)>;

    explicit Provider(Builder builder, std::string name = {}, bool autoDispose = false)
        : Base(std::move(name), autoDispose)
        , m_builder(std::move(builder)) {}
    static Provider autoDisposing(Builder builder, std::string name = {}) {
        return Provider(std::move(builder), std::move(name), true);
    }

    static T readFrom(const ValueElement<T>& element) { return element.get(); }

    [[nodiscard]] Override overrideWithValue(T value) const {
        Provider replacement = *this;
        replacement.m_builder = [value](Ref&) { return value; };
        return {this->key(), [replacement](ProviderContainer& c) {
                    return std::make_unique<ValueElement<T>>(c, replacement);
                }};
    }

    Builder m_builder;
};

template <class T>
ValueElement<T>::ValueElement(ProviderContainer& c, const Provider<T>& provider)
    : ElementBase(c, provider.key(), provider.m_autoDispose, provider.name())
    , m_builder(provider.m_builder) {}

// ---------------------------------------------------------------------------------------------------------
// A holder whose state a notifier object owns and replaces. The notifier lives as long as the holder;
// an invalidation builds its initial state again.
template <class T> class Notifier {
public:
    using State = T;
    virtual ~Notifier() = default;

    [[nodiscard]] const T& state() const { return *m_state; }
    // Replaces the state and tells the watchers.
    void setState(T next);

protected:
    virtual T build(Ref& ref) = 0;
    // The ref of the current build; valid until the holder is rebuilt or disposed.
    Ref& ref() { return *m_ref; }

private:
    template <class N> friend class NotifierElement;
    std::optional<T> m_state;
    std::optional<Ref> m_ref;
    std::function<void()> m_notify;
};

template <class N> class NotifierProvider;

template <class N> class NotifierElement : public ElementBase {
public:
    using T = typename N::State;
    NotifierElement(ProviderContainer& c, const NotifierProvider<N>& provider);
    const T& get() const { return m_notifier->state(); }
    N& notifier() { return *m_notifier; }

protected:
    bool build(const std::shared_ptr<BuildScope>& scope, bool) override {
        m_notifier->m_notify = nullptr;
        m_notifier->m_ref.emplace(scope);
        T next = static_cast<Notifier<T>&>(*m_notifier).build(*m_notifier->m_ref);
        bool notify = detail::shouldNotify(m_notifier->m_state, next);
        m_notifier->m_state.emplace(std::move(next));
        m_notifier->m_notify = [this] { notifySubscribers(); };
        return notify;
    }

private:
    std::unique_ptr<N> m_notifier;
};

template <class T> void Notifier<T>::setState(T next) {
    bool notify = detail::shouldNotify(m_state, next);
    m_state.emplace(std::move(next));
    if (notify && m_notify) {
        auto notifyCopy = m_notify;
        notifyCopy();
    }
}

// Access to the notifier object of a NotifierProvider, for calling its operations.
template <class N> struct NotifierAccess {
    const NotifierProvider<N>* provider;
    using ReadType = N&;
    [[nodiscard]] const ProviderKey& key() const { return provider->key(); }
    static N& readFrom(NotifierElement<N>& element) { return element.notifier(); }
    NotifierElement<N>& elementIn(ProviderContainer& c) const { return provider->elementIn(c); }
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
    using Factory = std::function<std::unique_ptr<N>()>;

    explicit NotifierProvider(
        std::string name = {}, bool autoDispose = false,
        Factory factory = [] { return std::make_unique<N>(); })
        : Base(std::move(name), autoDispose)
        , m_factory(std::move(factory)) {}

    static T readFrom(const NotifierElement<N>& element) { return element.get(); }
    [[nodiscard]] NotifierAccess<N> notifier() const { return {this}; }

    Factory m_factory;
};

template <class N>
NotifierElement<N>::NotifierElement(ProviderContainer& c, const NotifierProvider<N>& provider)
    : ElementBase(c, provider.key(), provider.m_autoDispose, provider.name())
    , m_notifier(provider.m_factory()) {}

// ---------------------------------------------------------------------------------------------------------
// An asynchronous holder: a coroutine computes the value; readers see an AsyncValue.
template <class T> class FutureProvider;

template <class T> class FutureElement : public ElementBase {
public:
    FutureElement(ProviderContainer& c, const FutureProvider<T>& provider);
    const AsyncValue<T>& get() const { return m_state; }

protected:
    bool build(const std::shared_ptr<BuildScope>& scope, bool fromDependency) override {
        bool first = !m_started;
        m_started = true;
        m_state = (first || fromDependency) ? AsyncValue<T>::loading() : m_state.refreshing();
        run(scope, m_builder);
        return !first;
    }

private:
    // Runs one build; whatever it yields after this build was superseded is dropped.
    static QCoro::Task<> run(std::shared_ptr<BuildScope> scope, std::function<QCoro::Task<T>(Ref)> builder) {
        AsyncValue<T> result = AsyncValue<T>::loading();
        try {
            T value = co_await builder(Ref(scope));
            result = AsyncValue<T>::data(std::move(value));
        } catch (...) {
            result = AsyncValue<T>::error(std::current_exception());
        }
        if (!scope->alive || !scope->element)
            co_return;
        auto* self = static_cast<FutureElement*>(scope->element);
        self->m_state = std::move(result);
        self->notifySubscribers();
    }

    std::function<QCoro::Task<T>(Ref)> m_builder;
    AsyncValue<T> m_state = AsyncValue<T>::loading();
    bool m_started = false;
};

template <class T> class FutureProvider : public detail::ProviderBase<FutureProvider<T>, FutureElement<T>> {
    using Base = detail::ProviderBase<FutureProvider<T>, FutureElement<T>>;

public:
    using ReadType = AsyncValue<T>;
    using Builder = std::function<QCoro::Task<T>(Ref)>;

    explicit FutureProvider(Builder builder, std::string name = {}, bool autoDispose = false)
        : Base(std::move(name), autoDispose)
        , m_builder(std::move(builder)) {}
    static FutureProvider autoDisposing(Builder builder, std::string name = {}) {
        return FutureProvider(std::move(builder), std::move(name), true);
    }

    static AsyncValue<T> readFrom(const FutureElement<T>& element) { return element.get(); }

    [[nodiscard]] Override overrideWithValue(T value) const {
        FutureProvider replacement = *this;
        replacement.m_builder = [value](Ref) -> QCoro::Task<T> {
            T copy = value; // co_return of a captured value would move it out of the closure
            co_return copy;
        };
        return {this->key(), [replacement](ProviderContainer& c) {
                    return std::make_unique<FutureElement<T>>(c, replacement);
                }};
    }

    Builder m_builder;
};

template <class T>
FutureElement<T>::FutureElement(ProviderContainer& c, const FutureProvider<T>& provider)
    : ElementBase(c, provider.key(), provider.m_autoDispose, provider.name())
    , m_builder(provider.m_builder) {}

// ---------------------------------------------------------------------------------------------------------
// A selection of part of a holder's value; notifies only when the selected part changes by equality.
template <class P, class R> class Selector {
public:
    using ReadType = R;
    Selector(P provider, std::function<R(const typename P::ReadType&)> select)
        : m_provider(std::move(provider))
        , m_select(std::move(select)) {}

    [[nodiscard]] const ProviderKey& key() const { return m_provider.key(); }

    R readIn(ProviderContainer& c) const { return m_select(c.read(m_provider)); }

    Subscription subscribeIn(ProviderContainer& c, std::function<void()> onChange) const {
        auto last = std::make_shared<R>(readIn(c));
        return m_provider.subscribeIn(c, [this_ = *this, &c, last, onChange = std::move(onChange)] {
            R next = this_.readIn(c);
            if (next == *last)
                return;
            *last = std::move(next);
            onChange();
        });
    }

private:
    P m_provider;
    std::function<R(const typename P::ReadType&)> m_select;
};

template <class Derived, class Element>
template <class F>
auto detail::ProviderBase<Derived, Element>::select(F selector) const {
    using Value = typename Derived::ReadType;
    using R = std::decay_t<std::invoke_result_t<F, const Value&>>;
    return Selector<Derived, R>(static_cast<const Derived&>(*this),
                                [selector](const Value& value) { return std::invoke(selector, value); });
}

// ---------------------------------------------------------------------------------------------------------
// A family: one holder per argument value. Arguments compare by equality and hash by std::hash.
template <class P, class Arg> class Family {
public:
    explicit Family(std::function<P(const Arg&)> make)
        : m_make(std::move(make))
        , m_identity(detail::newProviderIdentity()) {}

    P operator()(const Arg& argument) const {
        P provider = m_make(argument);
        provider.m_key.origin = m_identity;
        provider.m_key.argument = std::make_shared<const Arg>(argument);
        provider.m_key.argumentHash = std::hash<Arg>{}(argument);
        provider.m_key.argumentEquals = [](const void* a, const void* b) {
            return *static_cast<const Arg*>(a) == *static_cast<const Arg*>(b);
        };
        return provider;
    }

private:
    std::function<P(const Arg&)> m_make;
    const void* m_identity;
};

// A family of Provider or FutureProvider holders built by `build(ref, argument)`.
template <class P, class Arg, class F>
Family<P, Arg> family(F build, std::string name = {}, bool autoDispose = false) {
    return Family<P, Arg>([build, name, autoDispose](const Arg& argument) {
        return P([build, argument](auto ref) { return build(ref, argument); }, name, autoDispose);
    });
}

} // namespace plyx::state
