/*
 * Builds and tears down the embedded module. start sets the Material style and fonts and asks the
 * host platform for portrait and a transparent status bar. It then makes the state container with
 * the messenger's module side and the platform as overrides, and builds the QML engine with the
 * container and navigation attached before loading the root QML file. Impl holds all of this
 * state. The destructor releases the engine before the container.
 */
#include <plyx/plyx_module.h>

#include <plyx/audio/sound_server_warning.h>

#include <services/host_environment.h>
#include <services/method_channel_service.h>
#include <services/module_navigation.h>
#include <theme/module_fonts.h>
#include <view_model.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

// These imports register the statically linked QML modules' types with the engine.
Q_IMPORT_QML_PLUGIN(Plyx_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Plyx_ModulePlugin)

namespace plyx {

namespace {
// Only warnings and more severe messages of this category are shown unless logging rules enable
// more.
Q_LOGGING_CATEGORY(lcModule, "plyx.module", QtWarningMsg)

template <class F> void askPlatform(const char* what, F request) {
    // A request that throws a std::exception is logged, and start-up goes on without it.
    try {
        request();
    } catch (const std::exception& e) {
        qCWarning(lcModule) << "the host refused" << what << ":" << e.what();
    }
}
} // namespace

struct PlyxModule::Impl {
    // Made first and gone last, so that the whole run says at most once that there is no sound server.
    audio::SoundServerWarningFilter soundServerWarnings;
    std::unique_ptr<state::ProviderContainer> container;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Owned by the PlyxModule as its QObject parent, not by Impl.
    ModuleNavigation* navigation = nullptr;
    // A QPointer, so window() returns nullptr rather than a dangling pointer once the window is
    // destroyed.
    QPointer<QQuickWindow> window;
};

PlyxModule::PlyxModule(std::unique_ptr<Impl> impl)
    : d(std::move(impl)) {}

PlyxModule::~PlyxModule() {
    // Screens watch holders: they go first, then the container.
    d->engine.reset();
    d->container.reset();
}

std::unique_ptr<PlyxModule> PlyxModule::start(channel::Messenger& messenger,
                                              channel::HostPlatform& platform) {
    // The precondition that a QGuiApplication already exists is checked only in debug builds.
    Q_ASSERT(qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
    // The style must be chosen before any QML loads, so it is set here before the engine exists.
    if (QQuickStyle::name() != QLatin1String("Material"))
        QQuickStyle::setStyle(QStringLiteral("Material"));
    loadModuleFonts();

    askPlatform("portrait orientation", [&] { platform.setPortraitOnly(); });
    askPlatform("a transparent status bar", [&] { platform.setStatusBarColor(0x00000000); });

    auto impl = std::make_unique<Impl>();
    impl->container = std::make_unique<state::ProviderContainer>(
        nullptr, std::vector<state::Override>{hostEndpointProvider.overrideWithValue(&messenger.moduleSide()),
                                              hostPlatformProvider.overrideWithValue(&platform)});
    // Installs the host bridge before the first frame, so a configuration sent at once is handled.
    impl->container->read(invokeMethodChannelProvider);

    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<PlyxModule> module(new PlyxModule(std::move(impl)));
    Impl& d = *module->d;
    d.engine = std::make_unique<QQmlApplicationEngine>();
    d.engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The container is attached before load, so view models created while the QML loads can reach
    // it.
    state::attachContainer(*d.engine, *d.container);
    d.navigation = new ModuleNavigation(module.get());
    ModuleNavigation::install(*d.engine, d.navigation);
    // These connect signal to signal, so the navigation's changes reach the host unchanged.
    QObject::connect(d.navigation, &ModuleNavigation::stackChanged, module.get(),
                     &PlyxModule::navigationStackChanged);
    QObject::connect(d.navigation, &ModuleNavigation::dialogChanged, module.get(),
                     &PlyxModule::dialogChanged);

    d.engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Plyx/Module/qml/MyApp.qml")));
    // When the first root object is not a QQuickWindow, or none loaded, window stays null and only
    // a critical message is logged. The module is still returned.
    if (!d.engine->rootObjects().isEmpty())
        d.window = qobject_cast<QQuickWindow*>(d.engine->rootObjects().constFirst());
    if (!d.window)
        qCCritical(lcModule) << "the module's frame could not be loaded";
    return module;
}

QQuickWindow* PlyxModule::window() const {
    return d->window;
}

QQmlApplicationEngine& PlyxModule::engine() const {
    return *d->engine;
}

state::ProviderContainer& PlyxModule::container() const {
    return *d->container;
}

QStringList PlyxModule::navigationStack() const {
    // navigation is set in every run of start, so it is never null here.
    return d->navigation->stack();
}

} // namespace plyx
