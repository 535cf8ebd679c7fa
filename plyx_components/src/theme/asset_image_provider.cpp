#include "theme/asset_image_provider.h"

#include "theme/module_fonts.h"
#include "utils/components_logging.h"
#include "utils/log_text.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QQmlEngine>

namespace plyx {

namespace {

// The formats Qt Gui reads without a plug-in.
bool isBuiltInFormat(const QByteArray& format) {
    static const QByteArray kBuiltIn[] = {"png", "bmp", "ppm", "pgm", "pbm", "xbm", "xpm"};
    for (const QByteArray& builtIn : kBuiltIn)
        if (format == builtIn)
            return true;
    return false;
}

// `original` scaled down to fit `requested`; a side of 0 or less is free (it follows the aspect ratio).
QSize scaledSize(const QSize& original, const QSize& requested) {
    if (original.isEmpty() || (requested.width() <= 0 && requested.height() <= 0))
        return original;
    QSize bound(requested.width() > 0 ? requested.width()
                                      : original.width() * requested.height() / qMax(1, original.height()),
                requested.height() > 0 ? requested.height()
                                       : original.height() * requested.width() / qMax(1, original.width()));
    bound = bound.boundedTo(original);
    return original.scaled(bound.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
}

} // namespace

AssetImageProvider::AssetImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage AssetImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    if (size)
        *size = QSize();
    // Only a file below the module's own pictures is read.
    const bool inside =
        !id.isEmpty() && !id.startsWith(QLatin1Char('/')) && !id.contains(QLatin1String(".."));
    QFile file(kAssetsResourceRoot + id);
    if (!inside || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcComponents) << "no such module picture:" << shortQuote(id, 80);
        return {};
    }
    const QByteArray format = QFileInfo(id).suffix().toLower().toLatin1();
    QImageReader reader(&file, format);
    // With a built-in format and no detection, the reader goes straight to Qt Gui's own decoder.
    reader.setAutoDetectImageFormat(!isBuiltInFormat(format));
    const QSize original = reader.size();
    const QSize target = scaledSize(original, requestedSize);
    if (target.isValid() && target != original)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcComponents) << "the module picture" << shortQuote(id, 80)
                                << "cannot be read:" << reader.errorString();
        return {};
    }
    if (size)
        *size = original.isValid() ? original : image.size();
    return image;
}

void AssetImageProvider::installOn(QQmlEngine& engine) {
    if (!engine.imageProvider(kAssetImageProviderId))
        engine.addImageProvider(kAssetImageProviderId, new AssetImageProvider);
}

} // namespace plyx
