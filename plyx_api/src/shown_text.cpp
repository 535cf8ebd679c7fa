#include "shown_text.h"

namespace plyx {

QString shownText(const QString& text) {
    if (text.size() <= kShownTextLimit)
        return text;
    qsizetype kept = kShownTextLimit - 1;
    // A pair's high half goes with its low half.
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

QStringList shownTexts(const QStringList& texts) {
    QStringList shown;
    shown.reserve(texts.size());
    for (const QString& text : texts)
        shown.append(shownText(text));
    return shown;
}

} // namespace plyx
