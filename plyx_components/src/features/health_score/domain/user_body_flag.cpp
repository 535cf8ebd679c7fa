/*
 * Reads, writes, prints and hashes a UserBodyFlag. read and toJson use the same three keys, so a
 * flag written by toJson reads back equal.
 */
#include "user_body_flag.h"

#include "features/workout/domain/record_text.h"

namespace plyx::health {

// Wraps the object in a reader at `path` and reads it the same way as an entry of a response list.
UserBodyFlag UserBodyFlag::fromJson(const json::Json& object, const QString& path) {
    return read(json::ObjectReader(object, path));
}

UserBodyFlag UserBodyFlag::read(const json::ObjectReader& r) {
    // Uses the required readers (integer, text) for every field, not optional ones with defaults.
    Fields f;
    f.bodySegmentId = r.integer("body_segment_id");
    f.status = r.text("status");
    f.label = r.text("label");
    return UserBodyFlag(std::move(f));
}

json::Json UserBodyFlag::toJson() const {
    return json::Json{{"body_segment_id", m.bodySegmentId},
                      {"status", json::toStdString(m.status)},
                      {"label", json::toStdString(m.label)}};
}

QString UserBodyFlag::toString() const {
    return workout::text::RecordText("UserBodyFlag")
        .field("bodySegmentId", m.bodySegmentId)
        .field("status", m.status)
        .field("label", m.label)
        .done();
}

// The type name is mixed into the hash, so a flag does not hash like a bare tuple of the same
// three values.
size_t qHash(const UserBodyFlag& v, size_t seed) {
    return qHashMulti(seed, QLatin1String("UserBodyFlag"), v.bodySegmentId(), v.status(), v.label());
}

} // namespace plyx::health
