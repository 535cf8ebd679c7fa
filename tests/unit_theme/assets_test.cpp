// Every asset path the module names is in the components library's resources, in a form that loads.
#include <theme/module_fonts.h>
#include <theme/qml_theme.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>

using namespace plyx;

namespace {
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
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QByteArray bytes = file.readAll();
        if (resource.endsWith(".mp3")) {
            ASSERT_GT(bytes.size(), 2000) << path;
            const bool id3 = bytes.startsWith("ID3");
            const bool frame =
                static_cast<quint8>(bytes[0]) == 0xFF && (static_cast<quint8>(bytes[1]) & 0xE0) == 0xE0;
            EXPECT_TRUE(id3 || frame) << path << " is no MP3";
        } else {
            const QImage image(resource);
            EXPECT_FALSE(image.isNull()) << path << " does not load as a picture";
        }
    }
}

TEST(Assets, FontsLoadWithEveryWeightAndTheIconGlyphs) {
    EXPECT_GE(loadModuleFonts(), 10);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Montserrat")));
    for (int weight = 100; weight <= 900; weight += 100) {
        QFont font(QStringLiteral("Montserrat"));
        font.setWeight(static_cast<QFont::Weight>(weight));
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QStringLiteral("Montserrat")) << weight;
        EXPECT_EQ(info.weight(), weight);
    }
    const QRawFont icons = QRawFont::fromFont(QFont(kIconFontFamily));
    ASSERT_TRUE(icons.isValid());
    EXPECT_EQ(icons.familyName(), kIconFontFamily);
    for (int codePoint : {0xE093, 0xE09C, 0xE1F6, 0xE237, 0xE246}) {
        const QString glyph = Theme::iconGlyph(codePoint);
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_TRUE(icons.supportsCharacter(glyph.at(0))) << std::hex << codePoint;
    }
    EXPECT_EQ(Theme::iconCheck(), Theme::iconGlyph(0xE1F6));
}
