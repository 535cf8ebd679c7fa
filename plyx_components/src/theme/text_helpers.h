#pragma once

#include "theme/text_style.h"

#include <shown_text.h>

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace plyx {

// The side placeholder inside an assessment's question or label text.
inline const QString kSidePlaceholder = QStringLiteral("{side}");

// Text operations shared by the screens.
namespace StringExtension {
// The text split around its first "{side}": [before, "{side}", the whole rest], or [text] without one.
[[nodiscard]] QStringList controlledSplit(const QString& text);
// The first character in upper case, the rest in lower case (language-independent case mapping).
[[nodiscard]] QString toCapitalized(const QString& text);
// Runs of spaces (U+0020 only) made single, then every space-separated word capitalised.
[[nodiscard]] QString toTitleCase(const QString& text);
} // namespace StringExtension

namespace IntSeconds {
// "m:ss" (minutes unbounded, no hours). A negative count gives "0:00".
[[nodiscard]] QString toMinutesFormat(qint64 seconds);
} // namespace IntSeconds

// One piece of text with one style; a list of runs is one paragraph, nothing added between runs.
struct StyledRun {
    QString text;
    TextStyle style;
    friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

// An assessment's question as styled runs: the side label (" Left" in `sideStyle`, then " Side" in
// `baseStyle`) stands where "{side}" is, or after the whole text when there is no placeholder and
// `isBilateral` is true. The text is cut to what a page shows (shownText) first.
[[nodiscard]] QList<StyledRun> generateListText(const QString& sideLabel, bool isBilateral,
                                                const TextStyle& baseStyle, const TextStyle& sideStyle,
                                                const QString& text);

// The text with its side placeholder filled in as generateListText fills it (" Left Side" where "{side}"
// stands), as one plain text: for a text shown in one style, such as the directions that repeat the
// question. A text without "{side}" is given back as it is; no side is appended to it.
[[nodiscard]] QString fillInSide(const QString& sideLabel, const QString& text);

// The runs as one rich-text paragraph (for a QML Text with textFormat: Text.RichText). The texts come from
// the backend, so they are escaped: "<" and "&" show as they are. Spaces are kept as they are.
[[nodiscard]] QString toRichText(const QList<StyledRun>& runs);

// The labels one per line; "None" for an empty list.
[[nodiscard]] QString addBreakLinesToList(const QStringList& labels);

// The lines `text` takes in `font` within `width` when it wraps at word boundaries, or anywhere in a word
// wider than the line, as a wrapping plain QML Text lays it out.
[[nodiscard]] int wrappedLineCount(const QString& text, const QFont& font, qreal width);
// Of `texts`, the one that takes the most lines so (the first of equals); empty for no text. A row of items
// that are as high as their wrapping names is as high as the item showing this text, which a lazy row can
// measure without building every item.
[[nodiscard]] QString mostWrappedText(const QStringList& texts, const QFont& font, qreal width);

} // namespace plyx
