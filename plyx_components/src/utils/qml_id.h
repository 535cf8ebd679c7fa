#pragma once

// The id keys of view models. QML sets a key as the id's decimal text (models/record_id.h) and reads it back
// as text; the view model keeps the id itself.

#include <models/record_id.h>

#include <QString>

#include <optional>

namespace plyx {

// A key's text for QML: the id's text, or the empty text while there is no id.
[[nodiscard]] inline QString idKeyText(const std::optional<qint64>& key) {
    return key ? api::idText(*key) : QString();
}

// The id of a key text QML set; none, with a warning naming `property`, for a text that is not an id.
[[nodiscard]] std::optional<qint64> idKeyFromQml(const QString& text, const char* property);

} // namespace plyx
