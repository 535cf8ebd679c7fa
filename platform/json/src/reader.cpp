#include "plyx/json/reader.h"

#include <limits>

namespace plyx::json {

namespace {

QString shown(const QString& path) {
    return path.isEmpty() ? QStringLiteral("value") : path;
}

[[noreturn]] void fail(const QString& path, const QString& what) {
    throw JsonError((shown(path) + QStringLiteral(": ") + what).toStdString());
}

[[noreturn]] void wrongKind(const Json& value, const QString& path, const char* expected) {
    fail(path,
         QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), QLatin1String(kindName(value))));
}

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
    return toQString(value.get_ref<const std::string&>());
}

template <class Path> qint64 intValue(const Json& value, const Path& path) {
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max())) {
            fail(path(), QStringLiteral("integer out of range"));
        }
        return qint64(unsignedValue);
    }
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
    return value.get<double>();
}

} // namespace

QString toQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string toStdString(const QString& text) {
    return text.toUtf8().toStdString();
}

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

Json parse(const QByteArray& utf8) {
    if (!nestingWithin(utf8))
        throw JsonError("malformed JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
    try {
        return Json::parse(utf8.cbegin(), utf8.cend());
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
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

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

std::vector<ObjectReader> objectList(const Json& array, const QString& path) {
    requireArray(array, path);
    std::vector<ObjectReader> readers;
    readers.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        readers.emplace_back(array[i], elementPath(path, i));
    }
    return readers;
}

ObjectReader::ObjectReader(const Json& object, QString path)
    : m_object(&requireObject(object, path))
    , m_path(std::move(path)) {}

QString ObjectReader::pathOf(const std::string& key) const {
    const QString name = toQString(key);
    return m_path.isEmpty() ? name : m_path + QLatin1Char('.') + name;
}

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

std::optional<Json> ObjectReader::optObject(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(objectValue(*value, [&] { return pathOf(key); })) : std::nullopt;
}

std::optional<Json> ObjectReader::optArray(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(arrayValue(*value, [&] { return pathOf(key); })) : std::nullopt;
}

ObjectReader ObjectReader::object(const std::string& key) const {
    return ObjectReader(require(key), pathOf(key));
}

std::optional<ObjectReader> ObjectReader::optObjectReader(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(ObjectReader(*value, pathOf(key))) : std::nullopt;
}

std::optional<std::vector<ObjectReader>> ObjectReader::optObjectList(const std::string& key) const {
    const Json* value = find(key);
    return value ? std::optional(json::objectList(*value, pathOf(key))) : std::nullopt;
}

std::vector<ObjectReader> ObjectReader::objectList(const std::string& key) const {
    return json::objectList(require(key), pathOf(key));
}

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
