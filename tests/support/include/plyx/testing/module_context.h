#pragma once

#include "plyx/testing/host_stand_in.h"

#include <plyx/media_cache/media_cache.h>
#include <plyx/state/state.h>

#include <QTemporaryDir>

#include <memory>
#include <vector>

class QQmlEngine;

namespace plyx {
class ModuleNavigation;
}

namespace plyx::testing {

// The module's context for one QML engine, made the way the module's start-up makes it: a state container
// whose host link and host platform are the host stand-in's, the host bridge installed on the channel, the
// engine linked to the container, and the module's navigation object on the engine. The style and the fonts
// are the application's: see prepareModuleApplication().
//
// `overrides` go into the container beside the host stand-ins. They are where a test replaces holders: a
// file cache of its own, a clock, an audio backend, the application's lifecycle state.
//
// The context must outlive every item made in its engine: keep it until the engine is gone.
class ModuleContext {
public:
    explicit ModuleContext(QQmlEngine& engine, std::vector<state::Override> overrides = {});
    virtual ~ModuleContext();
    ModuleContext(const ModuleContext&) = delete;
    ModuleContext& operator=(const ModuleContext&) = delete;

    // The context made for `engine`, or nullptr.
    [[nodiscard]] static ModuleContext* of(const QQmlEngine* engine);

    [[nodiscard]] QQmlEngine& engine() const { return m_engine; }
    [[nodiscard]] state::ProviderContainer& container() const { return *m_container; }
    [[nodiscard]] HostStandIn& host() { return m_host; }
    [[nodiscard]] ModuleNavigation& navigation() const { return *m_navigation; }

    // A new container in place of the current one, with the same overrides, as when the module starts again;
    // the host stand-in forgets what it saw. Items made on the old container must be gone first.
    void restart();

private:
    [[nodiscard]] std::unique_ptr<state::ProviderContainer> makeContainer();

    QQmlEngine& m_engine;
    std::vector<state::Override> m_overrides;
    HostStandIn m_host;
    std::unique_ptr<state::ProviderContainer> m_container;
    std::unique_ptr<ModuleNavigation> m_navigation;
};

// What the module's start-up does once for the whole application: the Material style and the module's fonts.
// Call it before the first QML engine loads Qt Quick Controls.
void prepareModuleApplication();

// A media file cache in a directory of its own, removed with it.
class TemporaryMediaCache {
public:
    TemporaryMediaCache();
    [[nodiscard]] media_cache::MediaCache& cache() { return m_cache; }
    // Puts this cache in place of the shared one.
    [[nodiscard]] state::Override asOverride();

private:
    QTemporaryDir m_directory;
    media_cache::MediaCache m_cache;
};

} // namespace plyx::testing
