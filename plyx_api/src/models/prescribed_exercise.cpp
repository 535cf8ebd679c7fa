/*
 * Reads, writes and hashes the prescription records: a cue line, an exercise holding its cues, and
 * a body segment holding its exercises. Each fromJson reads the keys its toJson writes. The nested
 * lists go through readRecordList and recordList, so a bad element deep inside a segment fails
 * with its own path. Each qHash folds every field that operator== compares, and each list is
 * hashed from the element hashes declared before it.
 */
#include "models/prescribed_exercise.h"

namespace plyx::api {

using records::Json;

ExerciseCue ExerciseCue::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    ExerciseCue c;
    c.id = r.integer("id");
    c.exerciseId = r.integer("exercise_id");
    c.label = r.text("label");
    return c;
}

Json ExerciseCue::toJson() const {
    Json object = Json::object();
    object["id"] = id;
    object["exercise_id"] = exerciseId;
    object["label"] = records::text(label);
    return object;
}

size_t qHash(const ExerciseCue& c, size_t seed) {
    return qHashMulti(seed, c.id, c.exerciseId, c.label);
}

PrescribedExercise PrescribedExercise::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    PrescribedExercise e;
    e.id = r.integer("id");
    e.name = r.text("name");
    // is_bilateral is required, while the duration and the four media texts fall back to 0 or an
    // empty text when they are absent.
    e.isBilateral = r.boolean("is_bilateral");
    e.recommendedDuration = r.optInt("recommended_duration").value_or(0);
    // An absent media text reads as empty, and toJson writes it back as an empty string instead of
    // dropping the key, so after reading, empty and absent cannot be told apart.
    e.exerciseVideo = r.optText("exercise_video").value_or(QString());
    e.exerciseImage = r.optText("exercise_image").value_or(QString());
    e.exerciseAudioCue = r.optText("exercise_audio_cue").value_or(QString());
    e.exerciseAudioName = r.optText("exercise_audio_name").value_or(QString());
    e.exerciseCues = records::readRecordList<ExerciseCue>(r, "exercise_cues");
    return e;
}

Json PrescribedExercise::toJson() const {
    Json object = Json::object();
    object["id"] = id;
    object["name"] = records::text(name);
    object["is_bilateral"] = isBilateral;
    object["recommended_duration"] = recommendedDuration;
    object["exercise_video"] = records::text(exerciseVideo);
    object["exercise_image"] = records::text(exerciseImage);
    object["exercise_audio_cue"] = records::text(exerciseAudioCue);
    object["exercise_audio_name"] = records::text(exerciseAudioName);
    object["exercise_cues"] = records::recordList(exerciseCues);
    return object;
}

size_t qHash(const PrescribedExercise& e, size_t seed) {
    return qHashMulti(seed, e.id, e.name, e.isBilateral, e.recommendedDuration, e.exerciseVideo,
                      e.exerciseImage, e.exerciseAudioCue, e.exerciseAudioName, e.exerciseCues);
}

BodySegmentExercise BodySegmentExercise::fromJson(const Json& object, const QString& path) {
    const json::ObjectReader r(object, path);
    BodySegmentExercise s;
    s.bodySegmentId = r.integer("body_segment_id");
    s.status = r.text("status");
    s.label = r.text("label");
    // This list key must match the one toJson writes below, or a written segment would no longer
    // read back.
    s.prescribedExercises = records::readRecordList<PrescribedExercise>(r, "prescribed_execises");
    return s;
}

Json BodySegmentExercise::toJson() const {
    Json object = Json::object();
    object["body_segment_id"] = bodySegmentId;
    object["status"] = records::text(status);
    object["label"] = records::text(label);
    object["prescribed_execises"] = records::recordList(prescribedExercises);
    return object;
}

size_t qHash(const BodySegmentExercise& s, size_t seed) {
    return qHashMulti(seed, s.bodySegmentId, s.status, s.label, s.prescribedExercises);
}

} // namespace plyx::api
