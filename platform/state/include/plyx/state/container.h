#pragma once

#include "element.h"

#include <QObject>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace plyx::state {

class ProviderContainer;

struct ContainerLife {
    ProviderContainer* container = nullptr;
};

// Raised when a ref is used after its build ended (the holder was rebuilt or disposed).
class DisposedRefError : public std::logic_error {
public:
    DisposedRefError()
        : std::logic_error("a state holder was used after it was disposed") {}
};

// Replaces one holder (or every holder of a family) inside a container: the element is made from a
// provider of the same kind, given the key it answers for.
struct Override {
    using Create = std::function<std::unique_ptr<ElementBase>(ProviderContainer&, const ProviderKey&)>;
    ProviderKey key;
    Create createElement;
    // Answers for every argument of the family `key.origin`, not only for `key`.
    bool wholeFamily = false;
};

// Holds back the rebuilds that changes cause until the outermost batch on this thread ends: a holder that
// watches several of the holders changed inside the batch builds once, after all of them have changed, and
// never sees some of the changes without the others. A holder held back tells the holders that watch its
// whole value at once that they are stale too, so that none of them is read as it was before the batch:
// whatever builds, in the batch or after it, builds from the new values. Watchers that are not holders
// (listeners, view models) hear of a change of the holder they follow once it has built again; those that
// follow the changed holders themselves hear of each change at once, and a holder they read meanwhile
// builds then, from what has changed so far.
class BatchedChanges {
public:
    BatchedChanges();
    ~BatchedChanges();
    BatchedChanges(const BatchedChanges&) = delete;
    BatchedChanges& operator=(const BatchedChanges&) = delete;

    // Whether a batch is open on this thread.
    [[nodiscard]] static bool open();
    // Builds `life`'s element when the outermost batch ends, unless something has built it by then.
    static void deferBuild(std::weak_ptr<ElementLife> life);
};

// A weak handle on the life of an object, to check after a `co_await` before touching the object again.
class Alive {
public:
    Alive() = default;
    explicit Alive(std::weak_ptr<const void> token)
        : m_token(std::move(token)) {}
    explicit operator bool() const { return !m_token.expired(); }

private:
    std::weak_ptr<const void> m_token;
};

// Holds the running state of every holder that has been read. Holders are made lazily on first read.
// A nested container answers for the holders overridden in it and asks its parent for all others.
class ProviderContainer {
public:
    explicit ProviderContainer(ProviderContainer* parent = nullptr, std::vector<Override> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // Current value. For asynchronous holders this is the AsyncValue.
    template <class P> auto read(const P& provider) -> typename P::ReadType {
        if constexpr (requires { provider.readIn(*this); })
            return provider.readIn(*this);
        else
            return P::readFrom(provider.elementIn(*this));
    }

    // Calls `onChange(value)` at each change after registration (never for the value at registration).
    template <class P, class F> [[nodiscard]] Subscription listen(const P& provider, F onChange) {
        return provider.subscribeIn(
            *this, [provider, this, onChange = std::move(onChange)]() mutable { onChange(read(provider)); });
    }

    template <class P> void invalidate(const P& provider) {
        if (ElementBase* element = findElement(provider.key()))
            element->invalidate(false);
    }

    // Whether the holder exists now, without making it.
    template <class P> [[nodiscard]] bool exists(const P& provider) const {
        return findElement(provider.key()) != nullptr;
    }

    // The element for `key`, made by `create` in the container that answers for it.
    ElementBase& elementFor(const ProviderKey& key,
                            const std::function<std::unique_ptr<ElementBase>(ProviderContainer&)>& create);
    [[nodiscard]] ElementBase* findElement(const ProviderKey& key) const;

    // Removes an auto-dispose element that nobody watches any more.
    void disposeIfUnwatched(const ProviderKey& key);
    [[nodiscard]] QObject* context() { return &m_context; }
    [[nodiscard]] const std::shared_ptr<ContainerLife>& life() const { return m_life; }

private:
    ProviderContainer* answeringContainer(const ProviderKey& key);
    [[nodiscard]] const Override::Create* overrideFor(const ProviderKey& key) const;

    ProviderContainer* m_parent;
    std::unordered_map<ProviderKey, Override::Create, ProviderKeyHash> m_overrides;
    std::unordered_map<const void*, Override::Create> m_familyOverrides;
    std::unordered_map<ProviderKey, std::unique_ptr<ElementBase>, ProviderKeyHash> m_elements;
    std::shared_ptr<ContainerLife> m_life;
    QObject m_context;
};

// What a holder's build (and a notifier) uses to reach other holders.
class Ref {
public:
    explicit Ref(std::shared_ptr<BuildScope> scope)
        : m_scope(std::move(scope)) {}

    [[nodiscard]] bool mounted() const { return m_scope && m_scope->alive; }

    // The value of another holder; a change of it rebuilds this holder. Watching the same holder (or the
    // same selection of it) again in one build adds nothing.
    template <class P> auto watch(const P& provider) -> typename P::ReadType {
        ProviderContainer& c = liveContainer();
        requireMounted();
        WatchId id = provider.watchId();
        if (std::find(m_scope->watched.begin(), m_scope->watched.end(), id) == m_scope->watched.end()) {
            std::weak_ptr<BuildScope> weakScope = m_scope;
            Subscription subscription = provider.subscribeIn(c, [weakScope] {
                if (auto scope = weakScope.lock(); scope && scope->alive && scope->element)
                    scope->element->invalidate(true);
            });
            if (id.selection.empty() && m_scope->element)
                subscription.setDependent(m_scope->element->life());
            m_scope->dependencies.push_back(std::move(subscription));
            m_scope->watched.push_back(std::move(id));
        }
        return c.read(provider);
    }

    template <class P> auto read(const P& provider) -> typename P::ReadType {
        return liveContainer().read(provider);
    }

    // Listens to another holder for as long as this build lasts.
    template <class P, class F> void listen(const P& provider, F onChange) {
        requireMounted();
        m_scope->dependencies.push_back(liveContainer().listen(provider, std::move(onChange)));
    }

    // Works after this holder's build has ended, as long as the container lives.
    template <class P> void invalidate(const P& provider) { liveContainer().invalidate(provider); }

    void onDispose(std::function<void()> callback) {
        requireMounted();
        m_scope->disposeCallbacks.push_back(std::move(callback));
    }

    [[nodiscard]] ProviderContainer& container() const { return liveContainer(); }

private:
    void requireMounted() const {
        if (!mounted())
            throw DisposedRefError();
    }
    ProviderContainer& liveContainer() const {
        if (!m_scope || !m_scope->container || !m_scope->container->container)
            throw DisposedRefError();
        return *m_scope->container->container;
    }

    std::shared_ptr<BuildScope> m_scope;
};

} // namespace plyx::state
