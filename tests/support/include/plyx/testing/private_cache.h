#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace plyx::testing {

// Points the user's cache directory (the media cache, and anything Qt keeps there) at a fresh directory of
// this process, removed when the process ends. Test processes running side by side never share a cache, and
// every run starts from nothing, as on a new machine. Programs a test starts (the host, the fixture backend)
// inherit it.
inline void usePrivateCacheDirectory() {
    static QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/plyx-test-cache-XXXXXX"));
    if (directory.isValid())
        qputenv("XDG_CACHE_HOME", QFile::encodeName(directory.path()));
}

} // namespace plyx::testing
