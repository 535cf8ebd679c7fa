#pragma once
// The cap on a backend text that a page lays out. The records of this library and the components' view
// models and list models share it, so it lives below both.

#include <QString>
#include <QStringList>

namespace plyx {

// The most characters of one backend text that a page lays out. Real names, labels and descriptions are far
// shorter; a longer text (a megabyte without a space takes Qt's line breaking minutes to lay out) is cut.
inline constexpr qsizetype kShownTextLimit = 4000;

// A backend text as a page shows it: as it is up to kShownTextLimit characters, otherwise its first
// characters followed by "…", kShownTextLimit characters in all, never cutting a surrogate pair. Every
// record property, view model and list model hands its backend texts to QML through this.
[[nodiscard]] QString shownText(const QString& text);
// Each text of the list through shownText.
[[nodiscard]] QStringList shownTexts(const QStringList& texts);

} // namespace plyx
