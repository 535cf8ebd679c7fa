/*
 * Serves the fixture backend's data files, request bodies and media. BackendState::loadJson reads
 * a file from the data directory on every call, puts mediaBase in place of each "{{MEDIA}}", and
 * parses it again only when the resulting bytes differ from the last read. addApiEndpoints
 * registers the configuration and event routes, then the two client route sets, all sharing one
 * BackendState by reference, so the state must outlive the router. addMediaEndpoints serves files
 * by name, whole or as one byte range.
 */
#include "endpoints.h"

#include "first_client_endpoints.h"
#include "second_client_endpoints.h"

#include <plyx/json/reader.h>

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

namespace plyx::fixture {

using nlohmann::ordered_json;

const ordered_json& BackendState::loadJson(const QString& name) const {
    QFile file(dataDir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("data file missing: " + name.toStdString());
    }
    QByteArray text = file.readAll();
    // The substitution comes before the comparison, so a changed mediaBase also counts as changed
    // bytes and forces a new parse.
    text.replace("{{MEDIA}}", mediaBase.toUtf8());
    const auto known = parsed_.find(name);
    // A reference handed out earlier points into this same entry, so after a re-parse its holder
    // sees the new value.
    if (known != parsed_.end() && known->second.text == text)
        return known->second.value;
    // A data file nested deeper than any record would exhaust the stack in the JSON library's recursive
    // copies and writes; it is refused like any other file that is not usable JSON.
    if (!json::nestingWithin(text))
        throw std::runtime_error("data file is nested too deeply: " + name.toStdString());
    // Passing false turns off exceptions: bad JSON comes back as a discarded value instead of
    // throwing.
    ordered_json value = ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (value.is_discarded())
        throw std::runtime_error("data file is not JSON: " + name.toStdString());
    // The cache entry is written only after a successful parse, so a file that turns bad leaves
    // the last good value in place while every read of it throws.
    Parsed& entry = parsed_[name];
    entry.text = std::move(text);
    entry.value = std::move(value);
    return entry.value;
}

// Empty gives null; bytes that nest too deeply or do not parse come back as one JSON string (body
// "abc" gives "abc"), so any body can still be stored.
ordered_json bodyAsJson(const QByteArray& body) {
    if (body.isEmpty())
        return nullptr;
    if (!json::nestingWithin(body))
        return body.toStdString();
    ordered_json value = ordered_json::parse(body.toStdString(), nullptr, false);
    if (value.is_discarded())
        return body.toStdString();
    return value;
}

void addApiEndpoints(Router& router, BackendState& state) {
    router.add("GET", "/api/v1/sdk_configuration",
               [&state](const Request&) { return Reply::result(state.loadJson("sdk_configuration.json")); });

    // Every body is recorded, even one that is not JSON, and the reply is always a null result.
    router.add("POST", "/api/v1/events", [&state](const Request& request) {
        state.events.push_back(bodyAsJson(request.body));
        return Reply::result(nullptr);
    });

    addFirstClientEndpoints(router, state);
    addSecondClientEndpoints(router, state);
}

namespace {

QByteArray mediaType(const QString& fileName) {
    static const QHash<QString, QByteArray> types = {
        {"svg", "image/svg+xml"},     {"png", "image/png"},
        {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},         {"webp", "image/webp"},
        {"mp4", "video/mp4"},         {"mp3", "audio/mpeg"},
        {"json", "application/json"}, {"txt", "text/plain; charset=utf-8"},
    };
    // The suffix is lower-cased, so "Clip.MP4" gives "video/mp4"; a missing or unlisted suffix
    // gives "application/octet-stream".
    return types.value(QFileInfo(fileName).suffix().toLower(), "application/octet-stream");
}

std::optional<qint64> decimal(const QByteArray& text) {
    // Eighteen digits at most keep toLongLong from overflowing; signs, spaces and empty text are
    // refused.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return text.toLongLong();
}

// The bytes [first, last] of a file of `size` bytes that a Range header asks for, as players
// use it when they seek or loop: "bytes=first-last", "bytes=first-" or "bytes=-suffix".
struct ByteSpan {
    qint64 first = 0;
    // The defaults make first greater than last, so a default span is the unsatisfiable one.
    qint64 last = -1;
    bool satisfiable() const { return first <= last; }
};

// Nothing for a missing, malformed or multi-part range: the whole file is served then.
std::optional<ByteSpan> requestedSpan(const QByteArray& header, qint64 size) {
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes="))
        return std::nullopt;
    // A multi-part range splits into more than two pieces, or leaves a comma in a piece that
    // decimal refuses, so it falls back to the whole file.
    const QList<QByteArray> ends = value.mid(6).trimmed().split('-');
    if (ends.size() != 2)
        return std::nullopt;
    const std::optional<qint64> first = decimal(ends[0].trimmed());
    const std::optional<qint64> last = decimal(ends[1].trimmed());
    if (!first) {
        if (!ends[0].trimmed().isEmpty() || !last)
            return std::nullopt;
        // Suffix form: "bytes=-500" of a 1000-byte file gives 500..999; a suffix longer than the
        // file starts at 0, and "bytes=-0" gives 1000..999, which is unsatisfiable.
        return ByteSpan{qMax<qint64>(0, size - *last), size - 1};
    }
    // An end that is not a number, or lies before the start, is ignored and the whole file is
    // served.
    if (!ends[1].trimmed().isEmpty() && (!last || *last < *first))
        return std::nullopt;
    // A start at or past the end, such as "bytes=0-" on an empty file, gives the unsatisfiable
    // span and so a 416.
    if (*first >= size)
        return ByteSpan{};
    // An open or oversized end is clipped: "bytes=900-5000" of 1000 bytes gives 900..999.
    return ByteSpan{*first, last ? qMin(*last, size - 1) : size - 1};
}

} // namespace

void addMediaEndpoints(Router& router, const BackendState& state, const QString& mediaDir) {
    router.add("GET", "/media/:file", [&state, mediaDir](const Request& request) {
        const QString name = request.params.value("file");
        // Refusing separators, ".." and a leading dot keeps every lookup to a file directly inside
        // one of the two directories.
        if (name.contains("..") || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.')) {
            return Reply::error(400, "invalid media path");
        }
        QFile file;
        // The first directory whose file opens wins; mediaDir is searched first.
        for (const QString& dir : {mediaDir, state.dataDir.filePath("media")}) {
            if (dir.isEmpty())
                continue;
            file.setFileName(QDir(dir).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                break;
        }
        if (!file.isOpen())
            return Reply::error(404, "not found");
        const QByteArray content = file.readAll();
        const QByteArray size = QByteArray::number(content.size());
        Reply reply;
        reply.contentType = mediaType(name);
        reply.headers = {{"Accept-Ranges", "bytes"}};
        const std::optional<ByteSpan> span = requestedSpan(request.range, content.size());
        if (!span) {
            reply.body = content;
        } else if (!span->satisfiable()) {
            reply = Reply::error(416, "range not satisfiable");
            reply.headers = {{"Content-Range", "bytes */" + size}};
        } else {
            reply.status = 206;
            // For 900..999 of 1000 bytes the body is 100 bytes and Content-Range is "bytes
            // 900-999/1000".
            reply.body = content.mid(span->first, span->last - span->first + 1);
            reply.headers.append({"Content-Range", "bytes " + QByteArray::number(span->first) + '-' +
                                                       QByteArray::number(span->last) + '/' + size});
        }
        return reply;
    });
}

} // namespace plyx::fixture
