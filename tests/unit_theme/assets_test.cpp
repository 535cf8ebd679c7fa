// Every asset path the module names is in the components library's resources, in a form that loads; the
// module's own picture provider reads them as Qt's reader does.
#include <theme/asset_image_provider.h>
#include <theme/module_fonts.h>
#include <theme/qml_theme.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <QColor>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>

using namespace plyx;

namespace {
// Each entry is relative to kAssetsResourceRoot, which the test puts in front of it. An asset is
// checked only if its path is listed here.
const char* const kAssetPaths[] = {
    "assets/assessments_thumbnail.png",
    "assets/prescriptions_thumbnail.png",
    "assets/plyx_logo_small.png",
    "assets/audio/audio-welcome.mp3",
    "assets/audio/audio-half-way.mp3",
    "assets/audio/audio-countdown.mp3",
    "assets/audio/audio-complete.mp3",
    "assets/icon_arrow_back.svg",
    "assets/icon_close.svg",
    "assets/icon_arrow_next.svg",
    "assets/icon_arrow_up.svg",
    "assets/icon_arrow_down.svg",
    "assets/previous_icon.svg",
    "assets/play_icon.svg",
    "assets/pause_icon.svg",
    "assets/next_icon.svg",
    "assets/icon_sound.svg",
    "assets/icon_info.svg",
    "assets/clock_icon.svg",
    "assets/type_icon.svg",
    "assets/stat_icon.svg",
    "assets/weight_icon.svg",
    "assets/icon_body.svg",
    "assets/icon_assessments.svg",
    "assets/icon_prescriptions.svg",
    "assets/icon_quorix.svg",
    "assets/icon_minis.svg",
    "assets/icon-health-score.svg",
    "assets/empty_video.svg",
    "assets/empty_image.svg",
    "assets/plyx_logo_white.svg",
};
} // namespace

TEST(Assets, EveryNamedPathIsThereAndLoads) {
    for (const char* path : kAssetPaths) {
        const QString resource = kAssetsResourceRoot + QString::fromLatin1(path);
        QFile file(resource);
        // ASSERT ends the whole test at the first path that cannot be opened, so the paths after
        // it go unchecked until that one opens.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QByteArray bytes = file.readAll();
        if (resource.endsWith(".mp3")) {
            // The size floor also makes sure that bytes[0] and bytes[1] exist before the frame
            // check reads them.
            ASSERT_GT(bytes.size(), 2000) << path;
            const bool id3 = bytes.startsWith("ID3");
            // An MPEG audio file without an ID3 tag starts with a frame sync. That is a 0xFF byte
            // followed by a byte whose top three bits are all set.
            const bool frame =
                static_cast<quint8>(bytes[0]) == 0xFF && (static_cast<quint8>(bytes[1]) & 0xE0) == 0xE0;
            EXPECT_TRUE(id3 || frame) << path << " is no MP3";
        } else {
            // Anything that is not MP3 must decode through QImage. So the SVG paths also depend on
            // Qt's SVG image plugin being available when the test runs.
            const QImage image(resource);
            EXPECT_FALSE(image.isNull()) << path << " does not load as a picture";
        }
    }
}

TEST(Assets, FontsLoadWithEveryWeightAndTheIconGlyphs) {
    // loadModuleFonts returns a count that must reach at least ten. The loop below checks nine
    // Montserrat weights, from 100 to 900.
    EXPECT_GE(loadModuleFonts(), 10);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Montserrat")));
    for (int weight = 100; weight <= 900; weight += 100) {
        QFont font(QStringLiteral("Montserrat"));
        font.setWeight(static_cast<QFont::Weight>(weight));
        // QFontInfo reports the font that was actually matched. A missing weight therefore shows
        // up as another weight or another family, not as the requested one.
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QStringLiteral("Montserrat")) << weight;
        EXPECT_EQ(info.weight(), weight);
    }
    // QRawFont::fromFont resolves the family to a concrete font. A fallback font would fail the
    // family check two lines down.
    const QRawFont icons = QRawFont::fromFont(QFont(kIconFontFamily));
    ASSERT_TRUE(icons.isValid());
    EXPECT_EQ(icons.familyName(), kIconFontFamily);
    // Each code point must turn into exactly one UTF-16 unit, and the icon font must cover that
    // character.
    for (int codePoint : {0xE093, 0xE09C, 0xE1F6, 0xE237, 0xE246}) {
        const QString glyph = Theme::iconGlyph(codePoint);
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_TRUE(icons.supportsCharacter(glyph.at(0))) << std::hex << codePoint;
    }
    // iconCheck is tied to one of the code points checked above, so it is known to be covered by
    // the icon font.
    EXPECT_EQ(Theme::iconCheck(), Theme::iconGlyph(0xE1F6));
}

// The picture provider gives the same pixels as Qt's own reader, scaled down (never up) to the requested size
// with the aspect ratio kept, and always reports the picture's own size; it serves nothing outside the
// assets.
TEST(AssetImageProvider, ReadsTheModulesPicturesAndScalesThemDown) {
    const QString logo = QStringLiteral("assets/plyx_logo_small.png");
    const QImage reference(kAssetsResourceRoot + logo);
    // The expected sizes below are all worked out from this 160 by 60 picture, so this assertion
    // guards them.
    ASSERT_EQ(reference.size(), QSize(160, 60));
    AssetImageProvider provider;

    struct Case {
        QSize requested;
        QSize expected;
    };
    // Traced for 160x60: a height of 32 gives a width of 160 × 32 / 60 = 85.3, kept as 85. A width
    // of 80 gives a height of 30. A 40x40 box is limited by its width, giving 40x15. A height of
    // 600 would enlarge the picture, so it stays 160x60. An empty or negative request leaves the
    // picture unchanged.
    const Case cases[] = {
        {QSize(), QSize(160, 60)},      {QSize(0, 32), QSize(85, 32)},   {QSize(80, 0), QSize(80, 30)},
        {QSize(40, 40), QSize(40, 15)}, {QSize(0, 600), QSize(160, 60)}, {QSize(-1, -1), QSize(160, 60)},
    };
    for (const Case& c : cases) {
        QSize size;
        const QImage image = provider.requestImage(logo, &size, c.requested);
        EXPECT_EQ(image.size(), c.expected) << c.requested.width() << "x" << c.requested.height();
        EXPECT_EQ(size, QSize(160, 60));
    }
    QSize size;
    // Both images are converted to ARGB32 so the comparison is of pixels, not of the pixel formats
    // the two readers happen to pick.
    EXPECT_EQ(provider.requestImage(logo, &size, QSize()).convertToFormat(QImage::Format_ARGB32),
              reference.convertToFormat(QImage::Format_ARGB32));

    // The refused ids are a missing file, a path that climbs with "..", an absolute resource path
    // and an empty id.
    for (const char* outside : {"assets/no_such_picture.png", "assets/../assets/plyx_logo_small.png",
                                "/plyx_components/assets/plyx_logo_small.png", ""}) {
        // Starting from a valid 1x1 size shows that the provider actively resets size to invalid
        // when it refuses an id.
        QSize unknown(1, 1);
        EXPECT_TRUE(provider.requestImage(QString::fromLatin1(outside), &unknown, QSize()).isNull())
            << outside;
        EXPECT_FALSE(unknown.isValid()) << outside;
    }
}

// A tinted picture keeps the coverage of the picture and takes the tint everywhere it covers, drawn at the
// requested size (a vector picture grows to it); a tint that is not eight hexadecimal digits serves nothing.
TEST(AssetImageProvider, TintsAPictureOnTheCpu) {
    const QString icon = QStringLiteral("assets/icon_close.svg");
    // Red is used as the tint so that every covered pixel has one exact expected value.
    const QString url = Theme::tintedPictureUrl(icon, QColor(0xFF, 0x00, 0x00));
    // Removing this prefix leaves the id that the QML engine would hand to requestImage.
    const QString prefix = QStringLiteral("image://") + kAssetImageProviderId + QLatin1Char('/');
    ASSERT_TRUE(url.startsWith(prefix)) << url.toStdString();
    AssetImageProvider provider;

    QSize size;
    // Both pictures are requested at 96x96 and converted to ARGB32, so alpha and colour can be
    // compared pixel by pixel.
    const QImage plain =
        provider.requestImage(icon, &size, QSize(96, 96)).convertToFormat(QImage::Format_ARGB32);
    const QImage tinted = provider.requestImage(url.mid(prefix.size()), &size, QSize(96, 96))
                              .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(tinted.size(), plain.size());
    // A vector picture is drawn at the requested size, so its larger side is exactly 96 even when
    // it is not square.
    EXPECT_EQ(std::max(tinted.width(), tinted.height()), 96);
    int covered = 0;
    for (int y = 0; y < tinted.height(); ++y) {
        for (int x = 0; x < tinted.width(); ++x) {
            const QRgb in = plain.pixel(x, y);
            const QRgb out = tinted.pixel(x, y);
            // Alpha may differ by one to allow for rounding. Colour is compared only where alpha
            // is 255, because partly covered edge pixels may carry rounded channels.
            ASSERT_NEAR(qAlpha(out), qAlpha(in), 1) << x << "," << y;
            if (qAlpha(out) == 255) {
                ++covered;
                EXPECT_EQ(out, qRgba(0xFF, 0, 0, 0xFF)) << x << "," << y;
            }
        }
    }
    // Requiring more than 50 fully covered pixels stops a blank picture from passing the loop
    // without checking anything.
    EXPECT_GT(covered, 50);

    // Short and non-hex tints are refused. So are a tint with no picture path, a path that climbs
    // with "..", and a bare "tint/".
    for (const char* bad : {"tint/FF0000/assets/icon_close.svg", "tint/FFGG0000/assets/icon_close.svg",
                            "tint/FFFF0000", "tint/FFFF0000/assets/../assets/icon_close.svg", "tint/"}) {
        QSize unknown(1, 1);
        EXPECT_TRUE(provider.requestImage(QString::fromLatin1(bad), &unknown, QSize(24, 24)).isNull()) << bad;
    }
}
