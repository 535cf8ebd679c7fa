/*
 * Exposes the C++ text helpers to QML as the singleton TextHelpers. Each invokable forwards
 * unchanged to its free function, except generateListText, which hands QML its result as one
 * rich-text string.
 */
#include "theme/text_helpers_singleton.h"

#include "theme/text_helpers.h"

namespace plyx {

QStringList TextHelpers::controlledSplit(const QString& text) const {
    return StringExtension::controlledSplit(text);
}

QString TextHelpers::toCapitalized(const QString& text) const {
    return StringExtension::toCapitalized(text);
}

QString TextHelpers::toTitleCase(const QString& text) const {
    return StringExtension::toTitleCase(text);
}

QString TextHelpers::toMinutesFormat(qint64 seconds) const {
    return IntSeconds::toMinutesFormat(seconds);
}

QString TextHelpers::addBreakLinesToList(const QStringList& labels) const {
    return plyx::addBreakLinesToList(labels);
}

QString TextHelpers::fillInSide(const QString& sideLabel, const QString& text) const {
    return plyx::fillInSide(sideLabel, text);
}

// The ThemeTextStyle values are unwrapped through style() into plain TextStyles. The resulting
// runs are then rendered by toRichText, because QML takes a single string here.
QString TextHelpers::generateListText(const QString& sideLabel, bool isBilateral,
                                      const ThemeTextStyle& baseStyle, const ThemeTextStyle& sideStyle,
                                      const QString& text) const {
    return toRichText(
        plyx::generateListText(sideLabel, isBilateral, baseStyle.style(), sideStyle.style(), text));
}

} // namespace plyx
