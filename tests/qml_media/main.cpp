// Each test engine gets the module's context (state container with the host stand-ins, navigation, fonts),
// a file cache of its own and `media`, a probe of the fixture backend and the video controllers.
#include <plyx/channel/desktop_host_platform.h>
#include <plyx/channel/method_channel.h>
#include <plyx/testing/fixture_backend.h>

#include <services/cached_video_player_service.h>
#include <services/host_environment.h>
#include <services/media_cache_provider.h>
#include <services/module_navigation.h>
#include <theme/module_fonts.h>
#include <view_model.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Plyx_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Plyx_ModulePlugin)

namespace {

plyx::testing::FixtureBackend* g_backend = nullptr;

class MediaProbe : public QObject {
    Q_OBJECT
public:
    explicit MediaProbe(plyx::state::ProviderContainer& container, plyx::media_cache::MediaCache& cache)
        : m_container(container)
        , m_cache(cache) {}

    Q_INVOKABLE QString mediaUrl(const QString& name) const {
        return g_backend->baseUrl() + "/media/" + name;
    }
    Q_INVOKABLE QString unreachableUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/media/squat.mp4")
            .arg(plyx::testing::FixtureBackend::deadPort());
    }
    // Video controllers made and not yet released.
    Q_INVOKABLE int activeControllers() const { return plyx::VideoController::activeCount(); }
    Q_INVOKABLE bool isCached(const QString& address) const {
        return m_cache.lookup(QUrl(address)).has_value();
    }
    // Requests for one media file since the last reset.
    Q_INVOKABLE int requestsFor(const QString& name) const {
        int count = 0;
        for (const auto& request : g_backend->requests())
            count += request["path"] == ("/media/" + name).toStdString();
        return count;
    }
    Q_INVOKABLE void resetRequests() const { g_backend->reset(); }
    // While broken, every file-cache look-up fails.
    Q_INVOKABLE void breakFileCache(bool broken) {
        m_broken = broken;
        m_container.invalidate(plyx::mediaCacheProvider);
    }
    [[nodiscard]] plyx::media_cache::MediaCache* cache() const { return m_broken ? nullptr : &m_cache; }

private:
    plyx::state::ProviderContainer& m_container;
    plyx::media_cache::MediaCache& m_cache;
    bool m_broken = false;
};

struct EngineContext {
    explicit EngineContext(QQmlEngine& engine)
        : cache(cacheDir.path()) {
        std::vector<plyx::state::Override> overrides{
            plyx::hostEndpointProvider.overrideWithValue(&messenger.moduleSide()),
            plyx::hostPlatformProvider.overrideWithValue(&platform),
            plyx::mediaCacheProvider.overrideWith([this](plyx::state::Ref&) { return probe->cache(); })};
        container = std::make_unique<plyx::state::ProviderContainer>(nullptr, std::move(overrides));
        probe = std::make_unique<MediaProbe>(*container, cache);
        plyx::state::attachContainer(engine, *container);
        plyx::ModuleNavigation::install(engine, new plyx::ModuleNavigation(&engine));
        engine.rootContext()->setContextProperty(QStringLiteral("media"), probe.get());
    }

    QTemporaryDir cacheDir;
    plyx::media_cache::MediaCache cache;
    plyx::channel::Messenger messenger;
    plyx::channel::DesktopHostPlatform platform;
    std::unique_ptr<MediaProbe> probe;
    std::unique_ptr<plyx::state::ProviderContainer> container;
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        plyx::loadModuleFonts();
        g_backend = new plyx::testing::FixtureBackend;
        if (!g_backend->start())
            qFatal("the fixture backend did not start");
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_contexts.push_back(std::make_unique<EngineContext>(*engine));
    }
    void cleanupTestCase() {
        m_contexts.clear();
        delete g_backend;
        g_backend = nullptr;
    }

private:
    std::vector<std::unique_ptr<EngineContext>> m_contexts;
};

QUICK_TEST_MAIN_WITH_SETUP(plyx_media_widgets, Setup)

#include "main.moc"
