/*
 * Helpers that turn backend text into what the screens show. They split a question around its
 * "{side}" placeholder, change letter case, format seconds as minutes, and join label lists. They
 * also measure how many lines a text wraps to. generateListText builds styled runs on top of
 * controlledSplit. fillInSide flattens those runs to plain text, and toRichText turns them into
 * HTML spans through cssOf. mostWrappedText calls wrappedLineCount on each candidate and keeps the
 * tallest.
 */
#include "theme/text_helpers.h"

#include <QTextLayout>

#include <algorithm>

namespace plyx {

namespace StringExtension {

QStringList controlledSplit(const QString& text) {
    // Only the first occurrence counts: "a {side} b {side}" gives ["a ", "{side}", " b {side}"].
    const auto at = text.indexOf(kSidePlaceholder);
    if (at < 0)
        return {text};
    return {text.left(at), kSidePlaceholder, text.mid(at + kSidePlaceholder.size())};
}

QString toCapitalized(const QString& text) {
    if (text.isEmpty())
        return text;
    // The first character is one code point, which may take two UTF-16 units.
    const qsizetype first =
        text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate() ? 2 : 1;
    // For example, "hELLO wORLD" gives "Hello world".
    return text.left(first).toUpper() + text.mid(first).toLower();
}

QString toTitleCase(const QString& text) {
    QString single;
    single.reserve(text.size());
    // Consecutive spaces collapse to one here, so that split does not produce empty words between
    // them.
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') && single.endsWith(QLatin1Char(' ')))
            continue;
        single.append(c);
    }
    // A leading or trailing space still gives one empty word, which toCapitalized returns
    // unchanged, so that space survives the join.
    QStringList words = single.split(QLatin1Char(' '));
    for (QString& word : words)
        word = toCapitalized(word);
    return words.join(QLatin1Char(' '));
}

} // namespace StringExtension

namespace IntSeconds {

QString toMinutesFormat(qint64 seconds) {
    if (seconds < 0)
        seconds = 0;
    // For example, 125 gives "2:05" and 3600 gives "60:00"; the seconds are padded to two digits
    // in base 10.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace IntSeconds

QList<StyledRun> generateListText(const QString& sideLabel, bool isBilateral, const TextStyle& baseStyle,
                                  const TextStyle& sideStyle, const QString& fullText) {
    // The runs are laid out as one paragraph, so the backend text is cut before it is split.
    const QString text = shownText(fullText);
    QList<StyledRun> runs;
    // The side label is always two runs: the label in sideStyle, then " Side" in baseStyle. Both
    // start with a space, so "{side}" needs no surrounding space of its own.
    const auto addSide = [&] {
        runs.append({QLatin1Char(' ') + sideLabel, sideStyle});
        runs.append({QStringLiteral(" Side"), baseStyle});
    };
    if (!text.contains(kSidePlaceholder)) {
        runs.append({text, baseStyle});
        if (isBilateral)
            addSide();
        return runs;
    }
    for (const QString& part : StringExtension::controlledSplit(text)) {
        // Skipping empty parts avoids empty spans, for example "{side} knee" splits into ["",
        // "{side}", " knee"] and gives only " Left", " Side", " knee".
        if (part.isEmpty())
            continue;
        // Any part holding the placeholder is replaced as a whole by the two side runs.
        if (part.contains(kSidePlaceholder))
            addSide();
        else
            runs.append({part, baseStyle});
    }
    return runs;
}

QString fillInSide(const QString& sideLabel, const QString& text) {
    if (!text.contains(kSidePlaceholder))
        return text;
    QString filled;
    // The styles are defaults because only the texts are kept; isBilateral is false because a text
    // without "{side}" has already returned at the check above.
    for (const StyledRun& run : generateListText(sideLabel, false, {}, {}, text))
        filled += run.text;
    return filled;
}

namespace {
QString cssOf(const TextStyle& style) {
    // pre-wrap keeps runs of spaces, which HTML would otherwise collapse.
    QStringList css{QStringLiteral("white-space: pre-wrap")};
    if (style.fontFamily)
        css << QStringLiteral("font-family: '%1'")
                   .arg(QString(*style.fontFamily).remove(QLatin1Char('\'')).toHtmlEscaped());
    if (style.fontSize)
        css << QStringLiteral("font-size: %1px").arg(*style.fontSize);
    css << QStringLiteral("font-weight: %1").arg(style.fontWeight);
    if (style.color) {
        const quint32 c = *style.color;
        // The colour is ARGB. For example, 0x80FF0000 gives "rgba(255, 0, 0, 0.50196...)", with
        // alpha scaled from 0–255 to 0–1.
        css << QStringLiteral("color: rgba(%1, %2, %3, %4)")
                   .arg((c >> 16) & 0xFF)
                   .arg((c >> 8) & 0xFF)
                   .arg(c & 0xFF)
                   .arg(((c >> 24) & 0xFF) / 255.0);
    }
    return css.join(QStringLiteral("; "));
}
} // namespace

QString toRichText(const QList<StyledRun>& runs) {
    QString html;
    for (const StyledRun& run : runs)
        html +=
            QStringLiteral("<span style=\"%1\">%2</span>").arg(cssOf(run.style), run.text.toHtmlEscaped());
    return html;
}

QString addBreakLinesToList(const QStringList& labels) {
    if (labels.isEmpty())
        return QStringLiteral("None");
    return labels.join(QLatin1Char('\n'));
}

int wrappedLineCount(const QString& text, const QFont& font, qreal width) {
    QString laidOut = text;
    // A QTextLayout is one paragraph, so '\n' would not start a new line; U+2028 does.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    // Each created line is given the width, and the layout then fills it with as much text as
    // fits. The loop counts lines until the text runs out.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    // An empty text creates no line but still takes one line's height, so the result is at least
    // 1.
    return std::max(lines, 1);
}

QString mostWrappedText(const QStringList& texts, const QFont& font, qreal width) {
    QString most;
    int mostLines = 0;
    for (const QString& text : texts) {
        const int lines = wrappedLineCount(text, font, width);
        // The strict comparison keeps the first of equal texts; with no texts, most stays empty.
        if (lines > mostLines) {
            most = text;
            mostLines = lines;
        }
    }
    return most;
}

} // namespace plyx
