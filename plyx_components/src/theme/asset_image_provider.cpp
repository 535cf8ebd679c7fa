#include "theme/asset_image_provider.h"

#include "theme/module_fonts.h"
#include "utils/components_logging.h"
#include "utils/log_text.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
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

const QString kTintPrefix = QStringLiteral("tint/");

// A vector picture, drawn at any size.
bool isVectorFormat(const QByteArray& format) {
    return format == "svg" || format == "svgz";
}

// `original` scaled to fit `requested`, never larger unless `mayGrow`; a side of 0 or less is free (it
// follows the aspect ratio).
QSize scaledSize(const QSize& original, const QSize& requested, bool mayGrow) {
    if (original.isEmpty() || (requested.width() <= 0 && requested.height() <= 0))
        return original;
    QSize bound(requested.width() > 0 ? requested.width()
                                      : original.width() * requested.height() / qMax(1, original.height()),
                requested.height() > 0 ? requested.height()
                                       : original.height() * requested.width() / qMax(1, original.width()));
    if (!mayGrow)
        bound = bound.boundedTo(original);
    return original.scaled(bound.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
}

// Every painted pixel of `image` in `color`, keeping its coverage.
QImage tinted(QImage image, const QColor& color) {
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    return image;
}

} // namespace

AssetImageProvider::AssetImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage AssetImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    if (size)
        *size = QSize();
    if (!id.startsWith(kTintPrefix))
        return readPicture(id, size, requestedSize);
    // "tint/AARRGGBB/" and the asset path.
    const qsizetype end = id.indexOf(QLatin1Char('/'), kTintPrefix.size());
    bool ok = false;
    const QRgb argb = end < 0 ? 0 : id.mid(kTintPrefix.size(), end - kTintPrefix.size()).toUInt(&ok, 16);
    if (!ok || end - kTintPrefix.size() != 8) {
        qCWarning(lcComponents) << "no such module picture:" << shortQuote(id, 80);
        return {};
    }
    const QImage picture = readPicture(id.mid(end + 1), size, requestedSize);
    return picture.isNull() ? picture : tinted(picture, QColor::fromRgba(argb));
}

QImage AssetImageProvider::readPicture(const QString& id, QSize* size, const QSize& requestedSize) {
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
    const QSize target = scaledSize(original, requestedSize, isVectorFormat(format));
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
