#include "plyx/testing/module_context.h"

#include <services/host_environment.h>
#include <services/media_cache_provider.h>
#include <services/method_channel_service.h>
#include <services/module_navigation.h>
#include <theme/module_fonts.h>
#include <theme/qml_theme.h>
#include <view_model.h>

#include <QQmlEngine>
#include <QQuickStyle>

namespace plyx::testing {

namespace {
// An engine without this property gives an invalid variant, whose pointer value is null, so of()
// then returns nullptr.
constexpr const char* kContextProperty = "_plyxTestModuleContext";
}

// m_host and m_overrides are declared before m_container, so both exist when makeContainer() runs
// here.
ModuleContext::ModuleContext(QQmlEngine& engine, std::vector<state::Override> overrides)
    : m_engine(engine)
    , m_overrides(std::move(overrides))
    , m_container(makeContainer())
    , m_navigation(std::make_unique<ModuleNavigation>(nullptr)) {
    state::attachContainer(engine, *m_container);
    ModuleNavigation::install(engine, m_navigation.get());
    engine.setProperty(kContextProperty, QVariant::fromValue(static_cast<void*>(this)));
}

ModuleContext::~ModuleContext() = default;

ModuleContext* ModuleContext::of(const QQmlEngine* engine) {
    return engine ? static_cast<ModuleContext*>(engine->property(kContextProperty).value<void*>()) : nullptr;
}

std::unique_ptr<state::ProviderContainer> ModuleContext::makeContainer() {
    std::vector<state::Override> overrides{
        hostEndpointProvider.overrideWithValue(&m_host.messenger().moduleSide()),
        hostPlatformProvider.overrideWithValue(&m_host.platform())};
    overrides.insert(overrides.end(), m_overrides.begin(), m_overrides.end());
    auto container = std::make_unique<state::ProviderContainer>(nullptr, std::move(overrides));
    // The host bridge is installed before the first frame, so a configuration sent at once is handled.
    container->read(invokeMethodChannelProvider);
    return container;
}

void ModuleContext::restart() {
    // The fresh container is attached before the old one is released by the assignment below.
    auto fresh = makeContainer();
    state::attachContainer(m_engine, *fresh);
    // The engine's theme, once made, follows the fresh container too: it would otherwise keep showing the
    // colours of the first one.
    if (const int themeType = qmlTypeId("Plyx.Components", 1, 0, "Theme"); themeType >= 0) {
        if (auto* theme = m_engine.singletonInstance<Theme*>(themeType))
            theme->follow(fresh.get());
    }
    m_container = std::move(fresh);
    // An empty stack is reported, as on a fresh start.
    m_navigation->reportStack({});
    m_host.reset();
}

void prepareModuleApplication() {
    if (QQuickStyle::name() != QLatin1String("Material"))
        QQuickStyle::setStyle(QStringLiteral("Material"));
    loadModuleFonts();
}

// m_directory is declared before m_cache, so the directory exists when the cache is given its
// path.
TemporaryMediaCache::TemporaryMediaCache()
    : m_cache(m_directory.path()) {}

state::Override TemporaryMediaCache::asOverride() {
    return mediaCacheProvider.overrideWithValue(&m_cache);
}

} // namespace plyx::testing
