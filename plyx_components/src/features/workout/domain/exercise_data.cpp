/*
 * Reads, writes, prints and hashes the three exercise records: Equipment, ExerciseCue and
 * ExerciseData. Each fromJson wraps the JSON object in an ObjectReader that carries the path. Each
 * read then fills a Fields struct and moves it into the record. ExerciseData reads its nested
 * equipment and cue arrays through readList, which calls Equipment::read or ExerciseCue::read once
 * per element. toJson writes the same snake_case keys that read takes, toString builds
 * "Name(field: value, ...)" through RecordText, and each qHash mixes a type name with the fields
 * in declaration order.
 */
#include "exercise_data.h"

#include "record_json.h"
#include "record_text.h"

namespace plyx::workout {

using json::Json;
using json::ObjectReader;

using record_json::readList;
using record_json::recordList;
using record_json::textList;

// --- Equipment ----------------------------------------------------------------------------------------

Equipment Equipment::fromJson(const Json& object, const QString& path) {
    // The path travels inside the reader, and r.pathOf builds each field's path from it, so an
    // error deep in the record can name where the bad value sits.
    return read(ObjectReader(object, path));
}

Equipment Equipment::read(const ObjectReader& r) {
    Fields f;
    // Both fields use the required readers, so a missing "id" or "label" throws; ExerciseData, by
    // contrast, defaults every field.
    f.id = r.integer("id");
    f.label = r.text("label");
    return Equipment(std::move(f));
}

Json Equipment::toJson() const {
    return Json{{"id", m.id}, {"label", json::toStdString(m.label)}};
}

QString Equipment::toString() const {
    return text::RecordText("Equipment").field("id", m.id).field("label", m.label).done();
}

// The type name is hashed first, so an Equipment and another record holding the same id and text
// usually land on different hashes.
size_t qHash(const Equipment& value, size_t seed) {
    return qHashMulti(seed, QLatin1String("Equipment"), value.id(), value.label());
}

// --- ExerciseCue --------------------------------------------------------------------------------------

ExerciseCue ExerciseCue::fromJson(const Json& object, const QString& path) {
    return read(ObjectReader(object, path));
}

ExerciseCue ExerciseCue::read(const ObjectReader& r) {
    Fields f;
    f.id = r.integer("id");
    f.exerciseId = r.integer("exercise_id");
    f.label = r.text("label");
    // The timestamp is taken as plain text and parsed separately; pathOf hands the parser the
    // field's own path, so a bad date is reported against "created_at" rather than the whole cue.
    f.createdAt = IsoDateTime::parse(r.text("created_at"), r.pathOf("created_at"));
    f.updatedAt = IsoDateTime::parse(r.text("updated_at"), r.pathOf("updated_at"));
    return ExerciseCue(std::move(f));
}

Json ExerciseCue::toJson() const {
    // Timestamps are written through IsoDateTime::toJson, which prints UTC values with "Z". A cue
    // read with "+02:00" therefore comes back as the same instant in UTC, not as the text it was
    // read from.
    return Json{{"id", m.id},
                {"exercise_id", m.exerciseId},
                {"label", json::toStdString(m.label)},
                {"created_at", m.createdAt.toJson()},
                {"updated_at", m.updatedAt.toJson()}};
}

QString ExerciseCue::toString() const {
    return text::RecordText("ExerciseCue")
        .field("id", m.id)
        .field("exerciseId", m.exerciseId)
        .field("label", m.label)
        .field("createdAt", m.createdAt)
        .field("updatedAt", m.updatedAt)
        .done();
}

size_t qHash(const ExerciseCue& value, size_t seed) {
    return qHashMulti(seed, QLatin1String("ExerciseCue"), value.id(), value.exerciseId(), value.label(),
                      value.createdAt(), value.updatedAt());
}

// --- ExerciseData -------------------------------------------------------------------------------------

QStringList ExerciseData::getExerciseCues() const {
    // Reserving the cue count up front gives the label list a single allocation.
    QStringList labels;
    labels.reserve(m.exerciseCues.size());
    // Labels keep the cues' order, and duplicate labels are kept.
    for (const ExerciseCue& cue : m.exerciseCues) {
        labels.append(cue.label());
    }
    return labels;
}

ExerciseData ExerciseData::fromJson(const Json& object, const QString& path) {
    return read(ObjectReader(object, path));
}

ExerciseData ExerciseData::read(const ObjectReader& r) {
    Fields f;
    // For example, {"name": "Squat"} reads as id 0, name "Squat", isBilateral false, no tags,
    // duration 0, empty media texts and no equipment or cues.
    f.id = r.optInt("id").value_or(0);
    f.name = r.optText("name").value_or(QString());
    f.isBilateral = r.optBool("is_bilateral").value_or(false);
    f.tags = r.optTextList("tags").value_or(QStringList());
    f.recommendedDuration = r.optInt("recommended_duration").value_or(0);
    f.exerciseVideoUrl = r.optText("exercise_video_url").value_or(QString());
    f.exerciseImageUrl = r.optText("exercise_image_url").value_or(QString());
    // An absent "exercise_equipment" gives an empty list. Each present element goes through
    // Equipment::read, whose fields are required, so one element without "label" fails the whole
    // exercise.
    f.exerciseEquipment = readList<Equipment>(r.optObjectList("exercise_equipment"));
    f.exerciseCues = readList<ExerciseCue>(r.optObjectList("exercise_cues"));
    f.exerciseAudioCueUrl = r.optText("exercise_audio_cue_url").value_or(QString());
    f.exerciseAudioNameUrl = r.optText("exercise_audio_name_url").value_or(QString());
    return ExerciseData(std::move(f));
}

Json ExerciseData::toJson() const {
    // Every field is written, defaults included, so an exercise read from {} comes back as an
    // object with all eleven keys: zeros, false, empty strings and empty arrays.
    return Json{{"id", m.id},
                {"name", json::toStdString(m.name)},
                {"is_bilateral", m.isBilateral},
                {"tags", textList(m.tags)},
                {"recommended_duration", m.recommendedDuration},
                {"exercise_video_url", json::toStdString(m.exerciseVideoUrl)},
                {"exercise_image_url", json::toStdString(m.exerciseImageUrl)},
                {"exercise_equipment", recordList(m.exerciseEquipment)},
                {"exercise_cues", recordList(m.exerciseCues)},
                {"exercise_audio_cue_url", json::toStdString(m.exerciseAudioCueUrl)},
                {"exercise_audio_name_url", json::toStdString(m.exerciseAudioNameUrl)}};
}

QString ExerciseData::toString() const {
    // Lists print through text::of, and nested records use their own toString, giving for example
    // "exerciseCues: [ExerciseCue(id: 1, ...)]".
    return text::RecordText("ExerciseData")
        .field("id", m.id)
        .field("name", m.name)
        .field("isBilateral", m.isBilateral)
        .field("tags", m.tags)
        .field("recommendedDuration", m.recommendedDuration)
        .field("exerciseVideoUrl", m.exerciseVideoUrl)
        .field("exerciseImageUrl", m.exerciseImageUrl)
        .field("exerciseEquipment", m.exerciseEquipment)
        .field("exerciseCues", m.exerciseCues)
        .field("exerciseAudioCueUrl", m.exerciseAudioCueUrl)
        .field("exerciseAudioNameUrl", m.exerciseAudioNameUrl)
        .done();
}

// The equipment and cue lists are hashed element by element through the qHash overloads above, so
// order matters.
size_t qHash(const ExerciseData& v, size_t seed) {
    return qHashMulti(seed, QLatin1String("ExerciseData"), v.id(), v.name(), v.isBilateral(), v.tags(),
                      v.recommendedDuration(), v.exerciseVideoUrl(), v.exerciseImageUrl(),
                      v.exerciseEquipment(), v.exerciseCues(), v.exerciseAudioCueUrl(),
                      v.exerciseAudioNameUrl());
}

} // namespace plyx::workout
