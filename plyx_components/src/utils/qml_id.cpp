/*
 * Turns a key text that QML set into an id with api::idFromText, and logs a shortened quote of any
 * text that is not one.
 */
#include "qml_id.h"

#include "components_logging.h"
#include "log_text.h"

namespace plyx {

std::optional<qint64> idKeyFromQml(const QString& text, const char* property) {
    const std::optional<qint64> id = api::idFromText(text);
    if (!id)
        qCWarning(lcComponents).noquote() << property << "is not an id:" << shortQuote(text);
    return id;
}

} // namespace plyx
