#pragma once

#include <QQuickImageProvider>
#include <QString>

class QQmlEngine;

namespace plyx {

// The image provider name under which the module's own raster pictures are served:
// "image://plyx-asset/assets/x.png" is the asset ":/plyx_components/assets/x.png".
inline const QString kAssetImageProviderId = QStringLiteral("plyx-asset");

// Reads the module's own pictures with the decoder Qt Gui has built in for their file type, without asking
// the image-format plug-ins first: Qt's own image loading offers a PNG to every installed plug-in (SVG, JPEG,
// GIF, ICO, ... each loaded as a shared library) before it falls back to its built-in reader, a cost the
// splash page's one picture should not pay. Types without a built-in reader are read the ordinary way.
// Only paths inside the assets are served.
//
// "image://plyx-asset/tint/AARRGGBB/assets/x.svg" is the picture with every painted pixel in that colour,
// keeping its coverage (source-in), made on the CPU: the icon tint of a scene graph without shaders. A
// vector picture is drawn at the requested size, larger than its own if need be.
class AssetImageProvider final : public QQuickImageProvider {
public:
    AssetImageProvider();

    // The picture at `id` (an asset path such as "assets/x.png"), scaled down to `requestedSize` (a zero
    // side keeps the aspect ratio; a raster picture is never scaled up); `size` gets the picture's own size.
    // With the "tint/AARRGGBB/" prefix, the picture in that one colour.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Adds the provider to `engine` unless it has one by that name already.
    static void installOn(QQmlEngine& engine);

private:
    // The picture at the asset path `id`, as requestImage reads it.
    static QImage readPicture(const QString& id, QSize* size, const QSize& requestedSize);
};

} // namespace plyx
