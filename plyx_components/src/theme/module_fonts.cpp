/*
 * Registers each .ttf and .otf file under the library's fonts resource folder with Qt's font
 * database, once per process, and returns how many registered.
 */
#include "theme/module_fonts.h"

#include "utils/components_logging.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace plyx {

namespace {}

int loadModuleFonts() {
    // -1 means not yet scanned; after the first call the count is cached, so later calls return it
    // without rescanning or warning, even when it is zero.
    static int loaded = -1;
    if (loaded >= 0)
        return loaded;
    loaded = 0;
    QDirIterator it(kAssetsResourceRoot + QStringLiteral("fonts"),
                    {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        if (QFontDatabase::addApplicationFont(file) < 0)
            qCWarning(lcComponents) << "could not load the font" << file;
        else
            ++loaded;
    }
    if (loaded == 0)
        qCWarning(lcComponents) << "no fonts found in the components library's resources";
    return loaded;
}

} // namespace plyx
