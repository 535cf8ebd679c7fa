#pragma once

#include <QString>

namespace plyx {

// Where the components library keeps its assets in the Qt resources: an asset path "assets/x.svg" is the
// resource ":/plyx_components/assets/x.svg", or "qrc:/plyx_components/assets/x.svg" as a URL.
inline const QString kAssetsResourceRoot = QStringLiteral(":/plyx_components/");
inline const QString kAssetsUrlRoot = QStringLiteral("qrc:/plyx_components/");

// The family of the shipped icon font (Material Icons, used by code point).
inline const QString kIconFontFamily = QStringLiteral("Material Icons");

// Adds the fonts shipped with the components library (Montserrat in every weight, Material Icons) to the
// application's font database. Needs a QGuiApplication; safe to call again. Returns how many font files
// are loaded in total.
int loadModuleFonts();

} // namespace plyx
