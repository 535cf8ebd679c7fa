#pragma once

#include "async_value.h"
#include "container.h"

#include <QCoroTask>
#include <QString>

#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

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

// The identity of a selector, so that watching the same selection twice in one build subscribes once: the
// member or function it names, or the type of a function object without state. A selector with state has
// none.
template <class F> std::optional<std::string> selectorIdentity(const F& selector) {
    if constexpr (std::is_member_pointer_v<F> ||
                  (std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>)) {
        std::string identity = typeid(F).name();
        identity.append(reinterpret_cast<const char*>(&selector), sizeof(F));
        return identity;
    } else if constexpr (std::is_empty_v<F>) {
        return std::string(typeid(F).name());
    } else {
        return std::nullopt;
    }
}

// Shared plumbing of every provider kind: identity, element lookup, subscription, overrides.
template <class Derived, class ElementType> class ProviderBase {
public:
    using Element = ElementType;

    [[nodiscard]] const ProviderKey& key() const { return m_key; }
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] WatchId watchId() const { return {m_key, {}, true}; }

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

    // Answers for this holder with `replacement` inside the container the override is given to.
    [[nodiscard]] Override overrideWithProvider(Derived replacement) const {
        return {m_key, [replacement](ProviderContainer& c, const ProviderKey& key) {
                    Derived p = replacement;
                    p.m_key = key;
                    return std::make_unique<Element>(c, p);
                }};
    }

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
// A synchronous holder computed from other holders. A build that throws gives an error that every read
// rethrows.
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

    [[nodiscard]] Override overrideWith(Builder builder) const {
        return this->overrideWithProvider(Provider(std::move(builder), this->name(), this->m_autoDispose));
    }
    [[nodiscard]] Override overrideWithValue(T value) const {
        return overrideWith([value](Ref&) { return value; });
    }

    Builder m_builder;
};

template <class T>
ValueElement<T>::ValueElement(ProviderContainer& c, const Provider<T>& provider)
    : ElementBase(c, provider.key(), provider.m_autoDispose, provider.name())
    , m_builder(provider.m_builder) {}

// ---------------------------------------------------------------------------------------------------------
// An asynchronous holder: a coroutine computes the value; readers see an AsyncValue that keeps the previous
// result through every reload.
template <class T> class FutureProvider;

template <class T> class FutureElement : public ElementBase {
public:
    FutureElement(ProviderContainer& c, const FutureProvider<T>& provider);
    const AsyncValue<T>& get() const { return m_state; }

protected:
    bool build(const std::shared_ptr<BuildScope>& scope, bool fromDependency) override {
        const bool first = !m_started;
        m_started = true;
        m_state = first ? AsyncValue<T>::loading()
                        : m_state.reloading(fromDependency ? Reload::reload : Reload::refresh);
        run(scope, m_builder);
        return !first;
    }

private:
    // Runs one build; whatever it yields after this build was superseded is dropped.
    static QCoro::Task<> run(std::shared_ptr<BuildScope> scope, std::function<QCoro::Task<T>(Ref)> builder) {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await builder(Ref(scope)));
        } catch (...) {
            error = std::current_exception();
        }
        if (!scope->alive || !scope->element)
            co_return;
        auto* self = static_cast<FutureElement*>(scope->element);
        self->m_state = value ? AsyncValue<T>::data(std::move(*value))
                              : AsyncValue<T>::error(error).withPreviousData(self->m_state);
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

    [[nodiscard]] Override overrideWith(Builder builder) const {
        return this->overrideWithProvider(
            FutureProvider(std::move(builder), this->name(), this->m_autoDispose));
    }
    [[nodiscard]] Override overrideWithValue(T value) const {
        return overrideWith([value](Ref) -> QCoro::Task<T> {
            T copy = value; // co_return of a captured value would move it out of the closure
            co_return copy;
        });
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
    Selector(P provider, std::function<R(const typename P::ReadType&)> select,
             std::optional<std::string> identity)
        : m_provider(std::move(provider))
        , m_select(std::move(select))
        , m_identity(std::move(identity)) {}

    [[nodiscard]] const ProviderKey& key() const { return m_provider.key(); }
    [[nodiscard]] WatchId watchId() const {
        return {m_provider.key(), m_identity.value_or(std::string()), m_identity.has_value()};
    }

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
    std::optional<std::string> m_identity;
};

template <class Derived, class ElementType>
template <class F>
auto detail::ProviderBase<Derived, ElementType>::select(F selector) const {
    using Value = typename Derived::ReadType;
    using R = std::decay_t<std::invoke_result_t<F, const Value&>>;
    return Selector<Derived, R>(
        static_cast<const Derived&>(*this),
        [selector](const Value& value) { return std::invoke(selector, value); },
        detail::selectorIdentity(selector));
}

// ---------------------------------------------------------------------------------------------------------
// A family: one holder per argument value. Arguments compare by equality and hash by std::hash.
template <class P, class Arg> class Family {
public:
    using Make = std::function<P(const Arg&)>;

    explicit Family(Make make)
        : m_make(std::move(make))
        , m_identity(detail::newProviderIdentity()) {}

    P operator()(const Arg& argument) const { return keyed(m_make(argument), argument); }

    // Answers for every member of the family, whatever its argument, with holders made by `make`.
    [[nodiscard]] Override overrideWith(Make make) const {
        ProviderKey familyKey;
        familyKey.origin = m_identity;
        return {familyKey,
                [make](ProviderContainer& c, const ProviderKey& key) {
                    const Arg& argument = *static_cast<const Arg*>(key.argument.get());
                    P provider = make(argument);
                    provider.m_key = key;
                    return std::make_unique<typename P::Element>(c, provider);
                },
                true};
    }

private:
    P keyed(P provider, const Arg& argument) const {
        provider.m_key.origin = m_identity;
        provider.m_key.argument = std::make_shared<const Arg>(argument);
        provider.m_key.argumentHash = std::hash<Arg>{}(argument);
        provider.m_key.argumentEquals = [](const void* a, const void* b) {
            return *static_cast<const Arg*>(a) == *static_cast<const Arg*>(b);
        };
        return provider;
    }

    Make m_make;
    const void* m_identity;
};

// A family of Provider or FutureProvider holders built by `build(ref, argument)`.
template <class P, class Arg, class F>
Family<P, Arg> family(F build, std::string name = {}, bool autoDispose = false) {
    return Family<P, Arg>([build, name, autoDispose](const Arg& argument) {
        return P([build, argument](auto ref) { return build(ref, argument); }, name, autoDispose);
    });
}

// Combines hashes, for the std::hash of a family's key record.
inline std::size_t hashCombine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

} // namespace plyx::state
