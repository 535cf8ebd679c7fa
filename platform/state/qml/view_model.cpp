#include "view_model.h"

#include <QLoggingCategory>

namespace plyx::state {

namespace {
constexpr const char* kContainerProperty = "_plyxProviderContainer";
Q_LOGGING_CATEGORY(lcViewModel, "plyx.state.viewmodel")
} // namespace

void attachContainer(QQmlEngine& engine, ProviderContainer& container) {
    engine.setProperty(kContainerProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&container)));
}

ProviderContainer* containerOf(const QQmlEngine* engine) {
    if (!engine)
        return nullptr;
    return reinterpret_cast<ProviderContainer*>(engine->property(kContainerProperty).value<quintptr>());
}

ViewModel::ViewModel(QObject* parent)
    : QObject(parent) {}

ViewModel::~ViewModel() = default;

// Attaching as early as possible lets sibling items read the model while they are being built.
void ViewModel::classBegin() {
    if (ProviderContainer* container = containerOf(qmlEngine(this)))
        attachTo(*container);
}

void ViewModel::componentComplete() {
    if (m_container)
        return;
    ProviderContainer* container = containerOf(qmlEngine(this));
    if (!container) {
        qCWarning(lcViewModel) << metaObject()->className() << "has no state container";
        return;
    }
    attachTo(*container);
}

void ViewModel::attachTo(ProviderContainer& container) {
    m_container = &container;
    try {
        attached();
    } catch (const std::exception& e) {
        qCWarning(lcViewModel) << metaObject()->className() << "could not start:" << e.what();
    }
}

} // namespace plyx::state
