#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plyx::state {

class ProviderContainer;
class ElementBase;
struct ContainerLife;

// Identity of a holder: the provider object it was declared by, plus the family argument when there is one.
struct ProviderKey {
    const void* origin = nullptr;
    std::shared_ptr<const void> argument;
    std::size_t argumentHash = 0;
    bool (*argumentEquals)(const void*, const void*) = nullptr;

    friend bool operator==(const ProviderKey& a, const ProviderKey& b) {
        if (a.origin != b.origin)
            return false;
        if (!a.argument || !b.argument)
            return a.argument == b.argument;
        return a.argumentHash == b.argumentHash && a.argumentEquals(a.argument.get(), b.argument.get());
    }
};

struct ProviderKeyHash {
    std::size_t operator()(const ProviderKey& k) const noexcept {
        return std::hash<const void*>{}(k.origin) ^ (k.argumentHash * 0x9e3779b97f4a7c15ULL);
    }
};

// What a build watches: a holder, or one selection of it. Watching the same thing twice in one build
// subscribes once. A selection is the same when its selector is the same member or the same stateless
// function; a selector that carries state is never taken for another.
struct WatchId {
    ProviderKey key;
    std::string selection;  // empty for the whole holder
    bool comparable = true; // false for a selector that carries state

    friend bool operator==(const WatchId& a, const WatchId& b) {
        return a.comparable && b.comparable && a.key == b.key && a.selection == b.selection;
    }
};

// Shared with subscriptions and refs, so they can tell whether their element still exists.
struct ElementLife {
    ElementBase* element = nullptr;
};

// A registration on a holder; closing it (or destroying it) unregisters. Move-only.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<ElementLife> life, int id)
        : m_life(std::move(life))
        , m_id(id) {}
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { close(); }

    void close();
    [[nodiscard]] bool active() const;
    // Marks this registration as the watch of another holder (`dependent`) on the whole value, so that a
    // batch of changes (BatchedChanges) can tell that holder it is stale before it would be built.
    void setDependent(std::weak_ptr<ElementLife> dependent);

private:
    std::weak_ptr<ElementLife> m_life;
    int m_id = 0;
};

// One build of an element. Refs hold it; once the element rebuilds or goes away it is no longer alive,
// and whatever an unfinished asynchronous build produces afterwards is dropped.
struct BuildScope {
    std::shared_ptr<ContainerLife> container;
    ElementBase* element = nullptr;
    bool alive = true;
    std::vector<Subscription> dependencies;
    std::vector<WatchId> watched;
    std::vector<std::function<void()>> disposeCallbacks;
};

// The running state of one holder inside a container.
class ElementBase {
public:
    ElementBase(ProviderContainer& container, ProviderKey key, bool autoDispose, std::string name);
    virtual ~ElementBase();
    ElementBase(const ElementBase&) = delete;
    ElementBase& operator=(const ElementBase&) = delete;

    // Builds when the holder has not been built yet or was invalidated while nobody watched it.
    void ensureBuilt();
    // Starts the holder again. `fromDependency` tells a change of a watched holder from an explicit
    // invalidation; asynchronous holders keep their previous result only for the latter.
    void invalidate(bool fromDependency);

    Subscription subscribe(std::function<void()> onChange);
    // The token that tells whether this element still exists.
    [[nodiscard]] std::weak_ptr<ElementLife> life() const { return m_life; }
    [[nodiscard]] bool hasSubscribers() const { return !m_subscribers.empty(); }
    [[nodiscard]] std::size_t subscriberCount() const { return m_subscribers.size(); }
    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] const ProviderKey& key() const { return m_key; }
    [[nodiscard]] bool autoDispose() const { return m_autoDispose; }
    [[nodiscard]] ProviderContainer& container() const { return m_container; }
    [[nodiscard]] const std::shared_ptr<BuildScope>& scope() const { return m_scope; }

    // Called by the container when it removes the element.
    void dispose();

protected:
    // Computes the state. Returns whether subscribers must hear about it; the first build notifies nobody.
    virtual bool build(const std::shared_ptr<BuildScope>& scope, bool fromDependency) = 0;
    void notifySubscribers();

private:
    friend class Subscription;
    void removeSubscriber(int id);
    void setDependent(int id, std::weak_ptr<ElementLife> dependent);
    void tearDownBuild();
    void scheduleDisposeCheck();

    struct Subscriber {
        int id;
        std::function<void()> onChange;
        // The holder that watches this one's whole value through this registration, if any.
        std::weak_ptr<ElementLife> dependent;
    };

    ProviderContainer& m_container;
    ProviderKey m_key;
    bool m_autoDispose;
    std::string m_name;
    std::shared_ptr<ElementLife> m_life;
    std::shared_ptr<BuildScope> m_scope;
    std::vector<Subscriber> m_subscribers;
    int m_nextId = 1;
    bool m_dirty = true;
    bool m_built = false;
    bool m_pendingFromDependency = false;
};

} // namespace plyx::state
