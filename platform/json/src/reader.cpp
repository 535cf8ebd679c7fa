/*
 * Parses text into a Json document and reads its values strictly, turning every failure into a
 * JsonError whose text names where it happened. Parsing first runs a bracket-depth scan, then
 * feeds the library's event parser into DocumentBuilder, and maps the library's exceptions to
 * texts that give a position but never quote the input. The single-value checks in the anonymous
 * namespace take a callable that makes the error path, so path texts are built only when a check
 * fails. The free read functions and the ObjectReader members all wrap these checks: ObjectReader
 * adds "parent.key" paths through pathOf, and elementPath adds "[i]".
 */
#include "plyx/json/reader.h"

#include <limits>
#include <utility>
#include <vector>

namespace plyx::json {

namespace {

// An empty path means the root, so a failing root check reads "value: expected an object, got an
// array".
QString shown(const QString& path) {
    return path.isEmpty() ? QStringLiteral("value") : path;
}

// Every JsonError text of the reader passes through here, so each starts with the path followed by
// ": ".
[[noreturn]] void fail(const QString& path, const QString& what) {
    throw JsonError((shown(path) + QStringLiteral(": ") + what).toStdString());
}

// The actual kind comes from kindName, e.g. "expected a string, got an integer".
[[noreturn]] void wrongKind(const Json& value, const QString& path, const char* expected) {
    fail(path,
         QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), QLatin1String(kindName(value))));
}

// Path "tags" and index 1 give "tags[1]"; an empty path and index 3 give "value[3]".
QString elementPath(const QString& path, std::size_t index) {
    return shown(path) + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// The single-value checks. `path()` makes the path for an error text; it is called only when the check fails,
// so reading a valid record builds no path texts.
template <class Path> const Json& objectValue(const Json& value, const Path& path) {
    if (!value.is_object()) {
        wrongKind(value, path(), "an object");
    }
    return value;
}

template <class Path> const Json& arrayValue(const Json& value, const Path& path) {
    if (!value.is_array()) {
        wrongKind(value, path(), "an array");
    }
    return value;
}

template <class Path> QString textValue(const Json& value, const Path& path) {
    if (!value.is_string()) {
        wrongKind(value, path(), "a string");
    }
    // get_ref returns a reference to the stored string, so no std::string copy is made before the
    // UTF-8 conversion.
    return toQString(value.get_ref<const std::string&>());
}

template <class Path> qint64 intValue(const Json& value, const Path& path) {
    // is_number_integer is true for unsigned values too, so the unsigned case must come first, or
    // get<std::int64_t> would wrap a large value. The parser stores non-negative integers as
    // unsigned: 18446744073709551615 exceeds 9223372036854775807 and fails as out of range, while
    // 9223372036854775807 itself passes.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max())) {
            fail(path(), QStringLiteral("integer out of range"));
        }
        return qint64(unsignedValue);
    }
    // A value written with a fraction or exponent is a floating-point number even when whole, so
    // 12.0 fails here with "got a floating-point number".
    if (!value.is_number_integer()) {
        wrongKind(value, path(), "an integer");
    }
    return value.get<std::int64_t>();
}

template <class Path> bool boolValue(const Json& value, const Path& path) {
    if (!value.is_boolean()) {
        wrongKind(value, path(), "a boolean");
    }
    return value.get<bool>();
}

template <class Path> double numberValue(const Json& value, const Path& path) {
    if (!value.is_number()) {
        wrongKind(value, path(), "a number");
    }
    // Integers convert to double as well, so 12 reads as 12.0; an integer beyond 2^53 may not
    // convert exactly.
    return value.get<double>();
}

// Builds the document from the parser's events. The library's own builder grows each object member by
// member, and an ordered object is a vector of pairs with a constant key, which its growth copies rather
// than moves: every member read so far, nested objects included, is copied again and again. Here the members
// and elements of the open objects and arrays wait on two stacks and each container is made once, at its
// full size. Keys keep the order of their first appearance and a repeated key takes the later value, as the
// library's builder does.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Every scalar event goes through value(), which files it under the innermost open container;
    // returning true tells the parser to go on.
    bool null() { return value(Json(nullptr)); }
    bool boolean(bool v) { return value(Json(v)); }
    bool number_integer(number_integer_t v) { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(Json(v)); }
    // The number's original text is ignored; only the parsed double is kept.
    bool number_float(number_float_t v, const string_t&) { return value(Json(v)); }
    bool string(string_t& v) { return value(Json(std::move(v))); }
    bool binary(binary_t& v) { return value(Json::binary(std::move(v))); }

    // The size hint is ignored. Members of nested objects are appended after this object's members
    // and removed again when the nested object closes, so each open object owns a contiguous tail
    // of m_members from its first index.
    bool start_object(std::size_t) {
        m_open.push_back(Open{true, m_members.size(), {}});
        return true;
    }
    // The key waits in the Open entry until its value arrives, and value() then moves it into the
    // member pair.
    bool key(string_t& name) {
        m_open.back().key = std::move(name);
        return true;
    }
    // operator[] of the ordered object appends a new key and assigns an existing one in place, so
    // {"k":1,"j":2,"k":3} becomes {"k":3,"j":2}; the reserve counts repeated keys too, so it may
    // be slightly larger than needed.
    bool end_object() {
        const std::size_t first = m_open.back().first;
        m_open.pop_back();
        Json object(Json::value_t::object);
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(m_members.size() - first);
        for (std::size_t i = first; i < m_members.size(); ++i)
            members[std::move(m_members[i].first)] = std::move(m_members[i].second);
        // Truncating to the object's first index leaves exactly the members of the enclosing
        // object on the stack.
        m_members.resize(first);
        return value(std::move(object));
    }

    bool start_array(std::size_t) {
        m_open.push_back(Open{false, m_elements.size(), {}});
        return true;
    }
    // Same scheme as end_object, with elements kept in the order read.
    bool end_array() {
        const std::size_t first = m_open.back().first;
        m_open.pop_back();
        Json array(Json::value_t::array);
        auto& elements = array.get_ref<Json::array_t&>();
        elements.reserve(m_elements.size() - first);
        for (std::size_t i = first; i < m_elements.size(); ++i)
            elements.push_back(std::move(m_elements[i]));
        m_elements.resize(first);
        return value(std::move(array));
    }

    // The parser hands over its own exception (a parse error, or out of range for a number too large);
    // it is thrown as the library's builder throws it.
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& error) {
        // Throwing the library's own exception type lets parse's catch clauses translate it.
        throw error;
    }

    // Meaningful only after sax_parse has finished; the builder's document is moved out.
    [[nodiscard]] Json take() { return std::move(m_document); }

private:
    struct Open {
        bool object;
        std::size_t first; // where its members or elements start on their stack
        std::string key;   // an object's key waiting for its value
    };

    // With no container open the value is the whole document, which is how a top-level scalar such
    // as 42 is stored.
    bool value(Json&& v) {
        if (m_open.empty())
            m_document = std::move(v);
        else if (m_open.back().object)
            m_members.emplace_back(std::move(m_open.back().key), std::move(v));
        else
            m_elements.push_back(std::move(v));
        return true;
    }

    // Containers opened and not yet closed, innermost last.
    std::vector<Open> m_open;
    // Pending members of all open objects, shared as described at start_object.
    std::vector<std::pair<std::string, Json>> m_members;
    // Pending elements of all open arrays, shared in the same way.
    std::vector<Json> m_elements;
    Json m_document;
};

} // namespace

// Passing the size reads exactly the string's bytes, embedded NUL bytes included.
QString toQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string toStdString(const QString& text) {
    return text.toUtf8().toStdString();
}

// Counts brackets only outside strings; inside one a backslash skips the next character, so an
// escaped quote does not end it and "[[[{{{\"[[[" counts nothing. It returns false as soon as
// depth exceeds maxDepth, so exactly maxDepth levels pass and one more fails.
bool nestingWithin(const QByteArray& utf8, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : utf8) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth)
                return false;
            break;
        case ']':
        case '}':
            --depth; // an unbalanced document is the parser's to refuse
            break;
        default:
            break;
        }
    }
    return true;
}

// The depth check runs before parsing, so 100000 unclosed brackets get the nesting text rather
// than a position error.
Json parse(const QByteArray& utf8) {
    if (!nestingWithin(utf8))
        throw JsonError("malformed JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
    try {
        DocumentBuilder builder;
        // sax_parse parses strictly by default, so trailing content such as "{"a": 1} x" is
        // refused.
        Json::sax_parse(utf8.cbegin(), utf8.cend(), &builder);
        return builder.take();
    } catch (const Json::parse_error& error) {
        // nlohmann's own text quotes the input around the fault, which may be a secret (an API key in a
        // configuration message): report only where the fault is.
        throw JsonError("malformed JSON at byte " + std::to_string(error.byte));
    } catch (const Json::out_of_range&) {
        // A number too large for a double ("1e400"); nlohmann's text quotes it, so it is not passed on.
        throw JsonError("malformed JSON: number out of range");
    }
}

QByteArray dump(const Json& value) {
    // Compact output without ASCII escaping keeps UTF-8 text as is; the replace handler puts
    // U+FFFD in place of invalid UTF-8 inside strings instead of throwing.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Signed and unsigned integers share one name, since the error texts need not tell them apart.
const char* kindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a floating-point number";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        break;
    }
    return "an invalid value";
}

// The lambdas only hand the caller's path on; shown turns an empty one into "value".
const Json& requireObject(const Json& value, const QString& path) {
    return objectValue(value, [&] { return path; });
}

const Json& requireArray(const Json& value, const QString& path) {
    return arrayValue(value, [&] { return path; });
}

QString readText(const Json& value, const QString& path) {
    return textValue(value, [&] { return path; });
}

qint64 readInt(const Json& value, const QString& path) {
    return intValue(value, [&] { return path; });
}

bool readBool(const Json& value, const QString& path) {
    return boolValue(value, [&] { return path; });
}

double readNumber(const Json& value, const QString& path) {
    return numberValue(value, [&] { return path; });
}

// Each element's kind is checked by the ObjectReader constructor, so the first non-object element
// throws, e.g. "loose[1]: expected an object, got an integer". The readers point into `array`,
// which must outlive them.
std::vector<ObjectReader> objectList(const Json& array, const QString& path) {
    requireArray(array, path);
    std::vector<ObjectReader> readers;
    readers.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        readers.emplace_back(array[i], elementPath(path, i));
    }
    return readers;
}

// m_object is declared before m_path and so is set first, while `path` has not yet been moved
// from; declaring them the other way round would give requireObject an empty path.
ObjectReader::ObjectReader(const Json& object, QString path)
    : m_object(&requireObject(object, path))
    , m_path(std::move(path)) {}

QString ObjectReader::pathOf(const std::string& key) const {
    const QString name = toQString(key);
    return m_path.isEmpty() ? name : m_path + QLatin1Char('.') + name;
}

// A null member counts as absent, so the has, find, opt and required reads all treat null and a
// missing key alike.
const Json* ObjectReader::find(const std::string& key) const {
    const auto it = m_object->find(key);
    if (it == m_object->end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

bool ObjectReader::has(const std::string& key) const {
    return find(key) != nullptr;
}

const Json& ObjectReader::require(const std::string& key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        fail(pathOf(key), QStringLiteral("required value is missing"));
    }
    return *value;
}

// Only an absent or null member gives std::nullopt; a member of the wrong kind still throws.
std::optional<QString> ObjectReader::optText(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(textValue(*value, [&] { return pathOf(key); })) : std::nullopt;
}

QString ObjectReader::text(const std::string& key) const {
    return textValue(require(key), [&] { return pathOf(key); });
}

std::optional<qint64> ObjectReader::optInt(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(intValue(*value, [&] { return pathOf(key); })) : std::nullopt;
}

qint64 ObjectReader::integer(const std::string& key) const {
    return intValue(require(key), [&] { return pathOf(key); });
}

std::optional<bool> ObjectReader::optBool(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(boolValue(*value, [&] { return pathOf(key); })) : std::nullopt;
}

bool ObjectReader::boolean(const std::string& key) const {
    return boolValue(require(key), [&] { return pathOf(key); });
}

std::optional<double> ObjectReader::optNumber(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(numberValue(*value, [&] { return pathOf(key); })) : std::nullopt;
}

double ObjectReader::number(const std::string& key) const {
    return numberValue(require(key), [&] { return pathOf(key); });
}

// The optional holds a copy of the nested value, not a reference into this object.
std::optional<Json> ObjectReader::optObject(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(objectValue(*value, [&] { return pathOf(key); })) : std::nullopt;
}

std::optional<Json> ObjectReader::optArray(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(arrayValue(*value, [&] { return pathOf(key); })) : std::nullopt;
}

// The nested reader points into this reader's object, so the same lifetime rule applies to it.
ObjectReader ObjectReader::object(const std::string& key) const {
    return ObjectReader(require(key), pathOf(key));
}

std::optional<ObjectReader> ObjectReader::optObjectReader(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(ObjectReader(*value, pathOf(key))) : std::nullopt;
}

std::optional<std::vector<ObjectReader>> ObjectReader::optObjectList(const std::string& key) const {
    const Json* value = find(key);
    // The qualification is needed because the member objectList hides the free function of the
    // same name.
    return value ? std::optional(json::objectList(*value, pathOf(key))) : std::nullopt;
}

std::vector<ObjectReader> ObjectReader::objectList(const std::string& key) const {
    return json::objectList(require(key), pathOf(key));
}

// After the array check, every element, a null one included, must be a string; the first one that
// is not throws with its index, e.g. "mixed[1]: expected a string, got an integer".
std::optional<QList<QString>> ObjectReader::optTextList(const std::string& key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    arrayValue(*value, [&] { return pathOf(key); });
    QList<QString> texts;
    texts.reserve(qsizetype(value->size()));
    for (std::size_t i = 0; i < value->size(); ++i) {
        texts.append(textValue((*value)[i], [&] { return elementPath(pathOf(key), i); }));
    }
    return texts;
}

// Same element rule as optTextList, with intValue's range check applied to each element.
std::optional<QList<qint64>> ObjectReader::optIntList(const std::string& key) const {
    const Json* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    arrayValue(*value, [&] { return pathOf(key); });
    QList<qint64> numbers;
    numbers.reserve(qsizetype(value->size()));
    for (std::size_t i = 0; i < value->size(); ++i) {
        numbers.append(intValue((*value)[i], [&] { return elementPath(pathOf(key), i); }));
    }
    return numbers;
}

} // namespace plyx::json
