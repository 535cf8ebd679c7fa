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
class AssetImageProvider final : public QQuickImageProvider {
public:
    AssetImageProvider();

    // The picture at `id` (an asset path such as "assets/x.png"), scaled down to `requestedSize` (a zero
    // side keeps the aspect ratio; a picture is never scaled up); `size` gets the picture's own size.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Adds the provider to `engine` unless it has one by that name already.
    static void installOn(QQmlEngine& engine);
};

} // namespace plyx
