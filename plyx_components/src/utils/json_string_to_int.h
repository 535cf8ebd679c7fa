#pragma once

#include <plyx/json/reader.h>

#include <QString>
#include <QtGlobal>

#include <optional>

namespace plyx {

// Reads an id that the backend sends either as a number or as a text, and writes it back as text.
// - a JSON number gives its integer part (the fraction cut off toward zero);
// - a JSON string is parsed as an integer: white space around it is ignored, an optional "+" or "-" is
//   followed by decimal digits or by "0x"/"0X" and hexadecimal digits, and the value must fit in 64 signed
//   bits; a text that does not parse gives 0;
// - null or any other kind of value is a json::JsonError.
class JsonStringToInt {
public:
    [[nodiscard]] qint64 fromJson(const json::Json& value, const QString& path = {}) const;
    [[nodiscard]] json::Json toJson(qint64 value) const;

    // The text rule alone: the integer, or nothing when the text does not parse.
    [[nodiscard]] static std::optional<qint64> parseInteger(const QString& text);
};

// The one shared instance.
inline constexpr JsonStringToInt jsonStringToInt{};

} // namespace plyx
