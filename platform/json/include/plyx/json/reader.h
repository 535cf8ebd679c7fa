#pragma once

// The one strict JSON reader of the module. Rules, the same for every record and for the host's
// configuration:
// - an absent key and a null value are the same (an optional read gives std::nullopt);
// - a value of another JSON kind than the one asked for is an error, never coerced;
// - an integer read accepts only a JSON integer (12.0 is not one) that fits in 64 signed bits.
// Every error is a JsonError whose text starts with the path of the offending value, e.g.
// "theme.colors: expected an object, got a string".

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace plyx::json {

using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// UTF-8 conversions between nlohmann's std::string and QString.
[[nodiscard]] QString toQString(const std::string& utf8);
[[nodiscard]] std::string toStdString(const QString& text);

// The deepest nesting of arrays and objects a document may have. Every record of the module is a few levels
// deep; a limit keeps a hostile document from exhausting the stack in the recursive parts of the JSON
// library (copying, comparing, writing).
inline constexpr int kMaxDepth = 64;

// Whether the arrays and objects of `utf8` nest at most `maxDepth` levels deep. Looks only at brackets
// outside strings, so it is cheap and says nothing about whether the rest is well-formed.
[[nodiscard]] bool nestingWithin(const QByteArray& utf8, int maxDepth = kMaxDepth);

// Parses one JSON document; malformed input (including invalid UTF-8) and a document nested deeper than
// kMaxDepth throw JsonError.
[[nodiscard]] Json parse(const QByteArray& utf8);
// Writes compact JSON as UTF-8 text.
[[nodiscard]] QByteArray dump(const Json& value);

// A short name of the value's JSON kind for error texts: "an object", "an integer", ...
[[nodiscard]] const char* kindName(const Json& value);

// The value itself when it is an object; otherwise JsonError naming `path` (or "value" when the path is
// empty).
const Json& requireObject(const Json& value, const QString& path = {});
// The value itself when it is an array; otherwise JsonError.
const Json& requireArray(const Json& value, const QString& path = {});

class ObjectReader;

// Reads an array whose elements must all be objects; element paths are "path[i]".
[[nodiscard]] std::vector<ObjectReader> objectList(const Json& array, const QString& path = {});

// Typed access to the members of one JSON object. The reader refers to the object, which must outlive it.
class ObjectReader {
public:
    // Throws JsonError when `object` is not an object.
    explicit ObjectReader(const Json& object, QString path = {});

    [[nodiscard]] const Json& json() const { return *m_object; }
    [[nodiscard]] const QString& path() const { return m_path; }
    // The path of a member, for error texts: "key" at the top, "parent.key" below.
    [[nodiscard]] QString pathOf(const std::string& key) const;

    // True when the key is present with a value other than null.
    [[nodiscard]] bool has(const std::string& key) const;
    // The member's value, or nullptr when absent or null. Any kind.
    [[nodiscard]] const Json* find(const std::string& key) const;

    [[nodiscard]] std::optional<QString> optText(const std::string& key) const;
    [[nodiscard]] QString text(const std::string& key) const;

    [[nodiscard]] std::optional<qint64> optInt(const std::string& key) const;
    [[nodiscard]] qint64 integer(const std::string& key) const;

    [[nodiscard]] std::optional<bool> optBool(const std::string& key) const;
    [[nodiscard]] bool boolean(const std::string& key) const;

    // Any JSON number, integer or not.
    [[nodiscard]] std::optional<double> optNumber(const std::string& key) const;
    [[nodiscard]] double number(const std::string& key) const;

    // Copies of a nested object or array, checked for their kind.
    [[nodiscard]] std::optional<Json> optObject(const std::string& key) const;
    [[nodiscard]] std::optional<Json> optArray(const std::string& key) const;

    // Readers of a nested object; their errors carry the nested path.
    [[nodiscard]] ObjectReader object(const std::string& key) const;
    [[nodiscard]] std::optional<ObjectReader> optObjectReader(const std::string& key) const;

    // Arrays of a single kind; every element must be of that kind (a null element is an error too).
    [[nodiscard]] std::optional<std::vector<ObjectReader>> optObjectList(const std::string& key) const;
    [[nodiscard]] std::vector<ObjectReader> objectList(const std::string& key) const;
    [[nodiscard]] std::optional<QList<QString>> optTextList(const std::string& key) const;
    [[nodiscard]] std::optional<QList<qint64>> optIntList(const std::string& key) const;

private:
    // The member's value, or JsonError "<path>: required value is missing".
    [[nodiscard]] const Json& require(const std::string& key) const;

    const Json* m_object;
    QString m_path;
};

// Single-value conversions used by the reader, usable on array elements and other loose values.
[[nodiscard]] QString readText(const Json& value, const QString& path);
[[nodiscard]] qint64 readInt(const Json& value, const QString& path);
[[nodiscard]] bool readBool(const Json& value, const QString& path);
[[nodiscard]] double readNumber(const Json& value, const QString& path);

} // namespace plyx::json
