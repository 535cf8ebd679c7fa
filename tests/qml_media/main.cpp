// Each test engine gets the module's context (state container with the host stand-ins, navigation, fonts),
// a file cache of its own and `media`, a probe of the fixture backend and the video controllers.
#include <plyx/testing/fixture_backend.h>
#include <plyx/testing/quick_test_setup.h>

#include <services/cached_video_player_service.h>
#include <services/media_cache_provider.h>

#include <QQmlContext>
#include <QQmlEngine>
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
    explicit MediaProbe(plyx::media_cache::MediaCache& cache)
        : m_cache(cache) {}

    void setContainer(plyx::state::ProviderContainer* container) { m_container = container; }

    Q_INVOKABLE QString mediaUrl(const QString& name) const {
        return g_backend->baseUrl() + "/media/" + name;
    }
    Q_INVOKABLE QString unreachableUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/media/squat.mp4")
            .arg(plyx::testing::FixtureBackend::deadPort());
    }
    // Video controllers made and not yet released.
    Q_INVOKABLE int activeControllers() const { return plyx::VideoController::activeCount(); }
    // Pipelines of released controllers that are still to be torn down.
    Q_INVOKABLE int pipelinesLetGo() const { return plyx::VideoController::pipelinesLetGo(); }
    Q_INVOKABLE bool isCached(const QString& address) const {
        return m_cache.lookup(QUrl(address)).has_value();
    }
    // Whether some widget still holds the file-cache look-up of an address; a widget made while it does
    // shares that look-up's answer.
    Q_INVOKABLE bool isLookedUp(const QString& address) const {
        return m_container && m_container->exists(plyx::cachedFileProvider(address));
    }
    // The cached file of an address as a URL; empty when it is not cached.
    Q_INVOKABLE QString cachedFileUrl(const QString& address) const {
        const auto found = m_cache.lookup(QUrl(address));
        return found ? QUrl::fromLocalFile(found->localPath).toString() : QString();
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
        if (m_container)
            m_container->invalidate(plyx::mediaCacheProvider);
    }
    [[nodiscard]] plyx::media_cache::MediaCache* cache() const { return m_broken ? nullptr : &m_cache; }

private:
    plyx::state::ProviderContainer* m_container = nullptr;
    plyx::media_cache::MediaCache& m_cache;
    bool m_broken = false;
};

// The file cache holder answers what the probe gives: the cache, or none while it is broken.
plyx::state::Override probedFileCache(MediaProbe& probe) {
    return plyx::mediaCacheProvider.overrideWith([&probe](plyx::state::Ref&) { return probe.cache(); });
}

// The probe and the cache come before the module context, whose container uses them.
struct MediaParts {
    plyx::testing::TemporaryMediaCache files;
    MediaProbe probe{files.cache()};
};

class MediaTestContext : private MediaParts, public plyx::testing::ModuleContext {
public:
    explicit MediaTestContext(QQmlEngine& engine)
        : ModuleContext(engine, {probedFileCache(probe)}) {
        probe.setContainer(&container());
        engine.rootContext()->setContextProperty(QStringLiteral("media"), &probe);
    }
};

} // namespace

class Setup : public plyx::testing::QuickTestSetup {
    Q_OBJECT
protected:
    void prepareApplication() override {
        g_backend = new plyx::testing::FixtureBackend;
        if (!g_backend->start())
            qFatal("the fixture backend did not start");
    }
    std::unique_ptr<plyx::testing::ModuleContext> makeContext(QQmlEngine& engine) override {
        return std::make_unique<MediaTestContext>(engine);
    }
    void finish() override {
        delete g_backend;
        g_backend = nullptr;
    }
};

QUICK_TEST_MAIN_WITH_SETUP(plyx_media_widgets, Setup)

#include "main.moc"
