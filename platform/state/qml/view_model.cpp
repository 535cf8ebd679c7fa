/*
 * Links a QML engine to a ProviderContainer through a hidden child object that holds only a weak
 * reference to the container, and drives a ViewModel through its life. At component completion the
 * view model finds the container through its engine, attaches, and runs the subclass's
 * `attached()` inside `start()`, where an exception becomes the error state. `m_asyncStateSet`
 * records whether `attached()` set the loading and error state itself; if it did not, `start()`
 * clears loading. `detach()` and `restart()` both drop every subscription, but `restart()`
 * rebuilds them only while attached and not detached.
 */
#include "view_model.h"

#include "plyx/state/logging.h"

#include <QPointer>

namespace plyx::state {

namespace {

// The engine's link to its container: a child object of the engine, found by type.
class ContainerLink : public QObject {
public:
    ContainerLink(QObject* engine, std::weak_ptr<ContainerLife> life)
        : QObject(engine)
        , life(std::move(life)) {}
    std::weak_ptr<ContainerLife> life;
};

// Scans the engine's children in order and returns the first ContainerLink; a null engine has
// none.
ContainerLink* linkOf(const QQmlEngine* engine) {
    if (!engine)
        return nullptr;
    for (QObject* child : engine->children()) {
        if (auto* link = dynamic_cast<ContainerLink*>(child))
            return link;
    }
    return nullptr;
}
} // namespace

void attachContainer(QQmlEngine& engine, ProviderContainer& container) {
    // Reusing an existing link keeps at most one link per engine; attaching a second container
    // replaces the first.
    if (ContainerLink* link = linkOf(&engine))
        link->life = container.life();
    else
        new ContainerLink(&engine, container.life());
}

ProviderContainer* containerOf(const QQmlEngine* engine) {
    ContainerLink* link = linkOf(engine);
    if (!link)
        return nullptr;
    // The lock fails once the container's life object is gone, and `container` is nulled by the
    // container's destructor, so a container that ended reads as none.
    auto life = link->life.lock();
    return life ? life->container : nullptr;
}

ViewModel::ViewModel(QObject* parent)
    : QObject(parent) {}

ViewModel::~ViewModel() = default;

void ViewModel::componentComplete() {
    // Already attached, for example through `attachTo` from C++, so the engine lookup is skipped.
    if (m_container)
        return;
    ProviderContainer* container = containerOf(qmlEngine(this));
    if (!container) {
        qCWarning(lcState) << metaObject()->className() << "has no state container";
        // Without a container nothing is ever watched, so loading ends and the screen shows the
        // error.
        setAsyncState(false, true);
        return;
    }
    attachTo(*container);
}

void ViewModel::attachTo(ProviderContainer& container) {
    m_container = &container;
    if (!m_detached)
        start();
}

void ViewModel::detach() {
    m_detached = true;
    m_subscriptions.clear();
}

void ViewModel::restart() {
    if (!m_container || m_detached)
        return;
    m_subscriptions.clear();
    start();
}

void ViewModel::start() {
    // Reset so that any `setAsyncState` call made from inside `attached()` can be detected below.
    m_asyncStateSet = false;
    try {
        attached();
        // A view model with no asynchronous holder of its own has nothing to wait for once attached.
        if (!m_asyncStateSet)
            setAsyncState(false, false);
    } catch (const std::exception& e) {
        qCWarning(lcState) << metaObject()->className() << "could not start:" << e.what();
        setAsyncState(false, true);
    } catch (...) {
        qCWarning(lcState) << metaObject()->className() << "could not start";
        setAsyncState(false, true);
    }
}

void ViewModel::logFailure(const char* what, const char* detail) const {
    if (detail)
        qCWarning(lcState) << metaObject()->className() << what << "failed:" << detail;
    else
        qCWarning(lcState) << metaObject()->className() << "failed:" << what;
}

void ViewModel::setAsyncState(bool loading, bool error) {
    m_asyncStateSet = true;
    // Emits only on an actual change, so repeated applications of the same state cost QML nothing.
    if (m_loading == loading && m_error == error)
        return;
    m_loading = loading;
    m_error = error;
    emit asyncStateChanged();
}

} // namespace plyx::state
