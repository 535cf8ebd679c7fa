/*
 * Implements the runtime of the state holders. ElementBase is one live holder owned by a
 * ProviderContainer under its ProviderKey, and a Subscription is a handle that reaches its element
 * through a weak ElementLife, so it stays usable after the element is gone. An invalidation marks
 * the element dirty, then either rebuilds it at once or, inside a BatchedChanges scope, defers the
 * build to the end of the outermost batch on this thread. Auto-disposing elements left without
 * subscribers are removed at the end of the event-loop turn. Containers chain to a parent, and
 * overrides decide which container answers a key.
 */
#include "plyx/state/container.h"

#include "plyx/state/logging.h"

#include <QTimer>

Q_LOGGING_CATEGORY(lcState, "plyx.state", QtWarningMsg)

namespace plyx::state {

// --- Subscription -----------------------------------------------------------------------------------------

Subscription::Subscription(Subscription&& other) noexcept
    : m_life(std::move(other.m_life))
    , m_id(other.m_id) {
    // A zero id makes `close()` on the moved-from handle return at once.
    other.m_id = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The subscription this handle held is released before it takes over the other one.
        close();
        m_life = std::move(other.m_life);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void Subscription::close() {
    if (m_id == 0)
        return;
    const int id = m_id;
    // Cleared before calling out, so a `close()` reached again during `removeSubscriber` returns
    // at once.
    m_id = 0;
    if (auto life = m_life.lock(); life && life->element)
        life->element->removeSubscriber(id);
    m_life.reset();
}

void Subscription::setDependent(std::weak_ptr<ElementLife> dependent) {
    if (auto life = m_life.lock(); life && life->element && m_id != 0)
        life->element->setDependent(m_id, std::move(dependent));
}

bool Subscription::active() const {
    auto life = m_life.lock();
    return m_id != 0 && life && life->element;
}

// --- ElementBase ------------------------------------------------------------------------------------------

ElementBase::ElementBase(ProviderContainer& container, ProviderKey key, bool autoDispose, std::string name)
    : m_container(container)
    , m_key(std::move(key))
    , m_autoDispose(autoDispose)
    , m_name(std::move(name))
    , m_life(std::make_shared<ElementLife>()) {
    // Scheduled even before anyone subscribes, so an element that is only read still goes at the
    // end of the turn.
    m_life->element = this;
    if (m_autoDispose)
        scheduleDisposeCheck();
}

ElementBase::~ElementBase() {
    // Nulled first, so subscriptions see the element as gone while the dispose callbacks of its
    // build run.
    m_life->element = nullptr;
    tearDownBuild();
}

void ElementBase::dispose() {
    m_life->element = nullptr;
    m_subscribers.clear();
    tearDownBuild();
}

void ElementBase::ensureBuilt() {
    if (!m_dirty)
        return;
    // Cleared before the build runs, so an `ensureBuilt` reached from inside the build returns at
    // once.
    m_dirty = false;
    m_scope = std::make_shared<BuildScope>();
    m_scope->container = m_container.life();
    m_scope->element = this;
    const bool first = !m_built;
    m_built = true;
    // The local copy keeps the scope alive even if the build invalidates the element; `alive` is
    // then false and the stale result is not announced.
    auto scope = m_scope;
    const bool notify = build(scope, m_pendingFromDependency);
    m_pendingFromDependency = false;
    // The first build announces nothing: subscribers hear only of changes after the first value.
    if (notify && !first && scope->alive)
        notifySubscribers();
}

void ElementBase::invalidate(bool fromDependency) {
    // An element that has never been built has nothing to drop; its first read builds it.
    if (!m_built)
        return;
    // Held back by a batch already: it builds once, when the batch ends or someone reads it.
    const bool heldBack = m_dirty && BatchedChanges::open();
    tearDownBuild();
    m_dirty = true;
    // The latest reason decides whether the previous result stays visible while it rebuilds.
    m_pendingFromDependency = fromDependency;
    // With nobody watching, the element stays dirty and builds lazily on its next read.
    if (!hasSubscribers() || heldBack)
        return;
    if (!BatchedChanges::open()) {
        ensureBuilt();
        return;
    }
    BatchedChanges::deferBuild(m_life);
    // The holders built on this one's whole value are stale as well. Told now, they drop their build (and
    // with it their watch of this one) and build after it, however the batch ends.
    std::vector<std::weak_ptr<ElementLife>> dependents;
    for (const Subscriber& subscriber : m_subscribers) {
        if (!subscriber.dependent.expired())
            dependents.push_back(subscriber.dependent);
    }
    for (const auto& weak : dependents) {
        if (const auto life = weak.lock(); life && life->element)
            life->element->invalidate(true);
    }
}

Subscription ElementBase::subscribe(std::function<void()> onChange) {
    // Ids only grow, so a stale Subscription can never remove a later subscriber.
    const int id = m_nextId++;
    m_subscribers.push_back({id, std::move(onChange), {}});
    return Subscription(m_life, id);
}

void ElementBase::setDependent(int id, std::weak_ptr<ElementLife> dependent) {
    for (Subscriber& subscriber : m_subscribers) {
        if (subscriber.id == id)
            subscriber.dependent = std::move(dependent);
    }
}

void ElementBase::removeSubscriber(int id) {
    std::erase_if(m_subscribers, [id](const Subscriber& s) { return s.id == id; });
    // The last subscriber leaving only schedules a check; a new watcher arriving in the same turn
    // keeps the element.
    if (m_subscribers.empty() && m_autoDispose)
        scheduleDisposeCheck();
}

void ElementBase::notifySubscribers() {
    // Callbacks may subscribe, unsubscribe or rebuild other holders: work on a copy, and skip those that
    // went away meanwhile.
    const auto snapshot = m_subscribers;
    // A callback may dispose this element; the weak copy detects that, and the loop stops before
    // it touches any member.
    std::weak_ptr<ElementLife> life = m_life;
    for (const auto& subscriber : snapshot) {
        auto alive = life.lock();
        if (!alive || !alive->element)
            return;
        const bool stillSubscribed = std::any_of(m_subscribers.begin(), m_subscribers.end(),
                                                 [&](const Subscriber& s) { return s.id == subscriber.id; });
        if (!stillSubscribed)
            continue;
        // A watcher that throws is logged and the remaining watchers still run.
        try {
            subscriber.onChange();
        } catch (const std::exception& e) {
            qCWarning(lcState) << "a watcher of" << m_name.c_str() << "failed:" << e.what();
        } catch (...) {
            qCWarning(lcState) << "a watcher of" << m_name.c_str() << "failed";
        }
    }
}

void ElementBase::tearDownBuild() {
    if (!m_scope)
        return;
    // `m_scope` is emptied before any callback runs, and `alive` being false tells asynchronous
    // work still holding the scope that its result is stale.
    auto scope = std::move(m_scope);
    scope->alive = false;
    scope->element = nullptr;
    auto callbacks = std::move(scope->disposeCallbacks);
    // Clearing the dependencies drops what this build watched before the dispose callbacks run,
    // each of them exactly once.
    scope->dependencies.clear();
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (...) {
            qCWarning(lcState) << "a dispose action of" << m_name.c_str() << "failed";
        }
    }
}

void ElementBase::scheduleDisposeCheck() {
    // Deferred to the end of this turn of the event loop, so a screen that replaces another can take the
    // holder over before it goes.
    std::weak_ptr<ContainerLife> containerLife = m_container.life();
    ProviderKey key = m_key;
    // Captures the weak container life and a copy of the key, not `this`: the element may be gone
    // when the timer fires.
    QTimer::singleShot(0, m_container.context(), [containerLife, key] {
        if (auto life = containerLife.lock(); life && life->container)
            life->container->disposeIfUnwatched(key);
    });
}

// --- BatchedChanges -------------------------------------------------------------------------------------

namespace {

struct Batch {
    int depth = 0;
    std::vector<std::weak_ptr<ElementLife>> deferred;
};

Batch& threadBatch() {
    // Each thread has its own batch nesting depth and deferred list.
    thread_local Batch batch;
    return batch;
}

} // namespace

BatchedChanges::BatchedChanges() {
    ++threadBatch().depth;
}

BatchedChanges::~BatchedChanges() {
    Batch& batch = threadBatch();
    // Only the closing of the outermost batch runs the deferred builds.
    if (--batch.depth > 0)
        return;
    // In the order the changes reached them. A build here may change more holders: those rebuild at once, as
    // outside any batch.
    auto deferred = std::move(batch.deferred);
    batch.deferred.clear();
    for (const auto& weak : deferred) {
        const auto life = weak.lock();
        // Skipped elements stay dirty and build on their next read.
        if (!life || !life->element || !life->element->hasSubscribers())
            continue;
        try {
            life->element->ensureBuilt();
        } catch (const std::exception& e) {
            qCWarning(lcState) << "a holder held back by a batch of changes failed to build:" << e.what();
        } catch (...) {
            qCWarning(lcState) << "a holder held back by a batch of changes failed to build";
        }
    }
}

bool BatchedChanges::open() {
    return threadBatch().depth > 0;
}

void BatchedChanges::deferBuild(std::weak_ptr<ElementLife> life) {
    threadBatch().deferred.push_back(std::move(life));
}

// --- ProviderContainer ------------------------------------------------------------------------------------

ProviderContainer::ProviderContainer(ProviderContainer* parent, std::vector<Override> overrides)
    : m_parent(parent)
    , m_life(std::make_shared<ContainerLife>()) {
    m_life->container = this;
    for (auto& o : overrides) {
        // A family override is keyed by origin and covers every argument; an exact-key override is
        // checked first in `overrideFor`.
        if (o.wholeFamily)
            m_familyOverrides.insert_or_assign(o.key.origin, std::move(o.createElement));
        else
            m_overrides.insert_or_assign(o.key, std::move(o.createElement));
    }
}

ProviderContainer::~ProviderContainer() {
    m_life->container = nullptr;
    // Dispose in an orderly way: first mark every element gone, then destroy them.
    for (auto& [key, element] : m_elements)
        element->dispose();
    m_elements.clear();
}

const Override::Create* ProviderContainer::overrideFor(const ProviderKey& key) const {
    if (auto it = m_overrides.find(key); it != m_overrides.end())
        return &it->second;
    // Family overrides apply only to keys that carry an argument.
    if (key.argument) {
        if (auto it = m_familyOverrides.find(key.origin); it != m_familyOverrides.end())
            return &it->second;
    }
    return nullptr;
}

ProviderContainer* ProviderContainer::answeringContainer(const ProviderKey& key) {
    // Stops at the first container that overrides the key, otherwise at the root. For example,
    // `scope.read(titleFamily(3))` is answered by the overriding scope, while `counterProvider` is
    // answered by the root.
    for (ProviderContainer* c = this; c; c = c->m_parent) {
        if (c->overrideFor(key) || !c->m_parent)
            return c;
    }
    return this;
}

ElementBase&
ProviderContainer::elementFor(const ProviderKey& key,
                              const std::function<std::unique_ptr<ElementBase>(ProviderContainer&)>& create) {
    ProviderContainer* owner = answeringContainer(key);
    if (auto it = owner->m_elements.find(key); it != owner->m_elements.end())
        return *it->second;
    std::unique_ptr<ElementBase> element;
    if (const Override::Create* o = owner->overrideFor(key))
        element = (*o)(*owner, key);
    else
        element = create(*owner);
    auto [it, inserted] = owner->m_elements.emplace(key, std::move(element));
    return *it->second;
}

ElementBase* ProviderContainer::findElement(const ProviderKey& key) const {
    // An overriding container that has not built the key yet yields null rather than the parent's
    // element.
    for (const ProviderContainer* c = this; c; c = c->m_parent) {
        if (auto it = c->m_elements.find(key); it != c->m_elements.end())
            return it->second.get();
        if (c->overrideFor(key))
            return nullptr;
    }
    return nullptr;
}

void ProviderContainer::disposeIfUnwatched(const ProviderKey& key) {
    auto it = m_elements.find(key);
    // Checked again because a subscriber may have arrived between the scheduling and this call.
    if (it == m_elements.end() || !it->second->autoDispose() || it->second->hasSubscribers())
        return;
    // Removed from the map before `dispose`, so nothing `dispose` triggers finds it there.
    auto element = std::move(it->second);
    m_elements.erase(it);
    element->dispose();
}

} // namespace plyx::state
