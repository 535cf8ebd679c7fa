/*
 * Reads, writes, prints and hashes the nested workout records. A Workout holds a
 * WorkoutTemplateBody, whose blocks each hold WorkoutExercise entries, and each entry carries an
 * ExerciseData. read descends the tree level by level, handing a nested ObjectReader down, so the
 * first bad value anywhere throws out of the whole Workout. toJson mirrors read key for key,
 * toString nests each record's text form, and qHash mixes a type name with every field through the
 * nested qHash overloads. WorkoutExercise also has copyWith, which builds a changed copy from
 * optional fields.
 */
#include "workout.h"

#include "record_json.h"
#include "record_text.h"
#include "utils/json_string_to_int.h"

namespace plyx::workout {

using json::Json;
using json::ObjectReader;
using record_json::jsonText;
using record_json::readList;
using record_json::recordList;
using record_json::textList;

namespace {

// A given change wins; with none, the old value is kept.
template <class T> T changed(const std::optional<T>& change, const T& old) {
    return change ? *change : old;
}

} // namespace

// --- WorkoutExercise ----------------------------------------------------------------------------------

WorkoutExercise WorkoutExercise::copyWith(const Changes& c) const {
    // Every unset field in Changes keeps the current value. For example, a Changes with only reps
    // = 12 gives an equal copy except for reps.
    Fields f;
    f.reps = changed(c.reps, m.reps);
    f.rest = changed(c.rest, m.rest);
    f.sets = changed(c.sets, m.sets);
    f.duration = changed(c.duration, m.duration);
    f.isAmrap = changed(c.isAmrap, m.isAmrap);
    f.isTimed = changed(c.isTimed, m.isTimed);
    f.exerciseId = changed(c.exerciseId, m.exerciseId);
    f.exerciseType = changed(c.exerciseType, m.exerciseType);
    f.exerciseData = changed(c.exerciseData, m.exerciseData);
    f.blockName = changed(c.blockName, m.blockName);
    return WorkoutExercise(std::move(f));
}

WorkoutExercise WorkoutExercise::fromJson(const Json& object, const QString& path) {
    return read(ObjectReader(object, path));
}

WorkoutExercise WorkoutExercise::read(const ObjectReader& r) {
    Fields f;
    f.reps = r.integer("reps");
    f.rest = r.integer("rest");
    f.sets = r.integer("sets");
    f.duration = r.integer("duration");
    f.isAmrap = r.boolean("is_amrap");
    f.isTimed = r.boolean("is_timed");
    // exercise_id is fetched raw and handed to jsonStringToInt instead of a typed reader; since
    // find yields nullptr for an absent key, that case gets its own "missing" error here.
    const Json* exerciseId = r.find("exercise_id");
    if (exerciseId == nullptr) {
        throw json::JsonError(
            (r.pathOf("exercise_id") + QStringLiteral(": required value is missing")).toStdString());
    }
    // toJson writes the value back through jsonStringToInt.toJson, so both directions use the same
    // converter.
    f.exerciseId = jsonStringToInt.fromJson(*exerciseId, r.pathOf("exercise_id"));
    f.exerciseType = r.text("exercise_type");
    // "exercise_data" goes through r.object rather than an optional reader, but inside it every
    // field may be missing and takes its default.
    f.exerciseData = ExerciseData::read(r.object("exercise_data"));
    // An absent "block_name" gives nullopt, which toJson writes as null rather than leaving the
    // key out.
    f.blockName = r.optText("block_name");
    return WorkoutExercise(std::move(f));
}

Json WorkoutExercise::toJson() const {
    return Json{{"reps", m.reps},
                {"rest", m.rest},
                {"sets", m.sets},
                {"duration", m.duration},
                {"is_amrap", m.isAmrap},
                {"is_timed", m.isTimed},
                {"exercise_id", jsonStringToInt.toJson(m.exerciseId)},
                {"exercise_type", jsonText(m.exerciseType)},
                {"exercise_data", m.exerciseData.toJson()},
                {"block_name", m.blockName ? jsonText(*m.blockName) : Json(nullptr)}};
}

QString WorkoutExercise::toString() const {
    return text::RecordText("WorkoutExercise")
        .field("reps", m.reps)
        .field("rest", m.rest)
        .field("sets", m.sets)
        .field("duration", m.duration)
        .field("isAmrap", m.isAmrap)
        .field("isTimed", m.isTimed)
        .field("exerciseId", m.exerciseId)
        .field("exerciseType", m.exerciseType)
        .field("exerciseData", m.exerciseData)
        .field("blockName", m.blockName)
        .done();
}

// Qt cannot hash std::optional, so blockName goes through text::hashOf, which hashes a flag ahead
// of the text.
size_t qHash(const WorkoutExercise& v, size_t seed) {
    return qHashMulti(seed, QLatin1String("WorkoutExercise"), v.reps(), v.rest(), v.sets(), v.duration(),
                      v.isAmrap(), v.isTimed(), v.exerciseId(), v.exerciseType(), v.exerciseData(),
                      text::hashOf(v.blockName()));
}

// --- WorkoutBlock -------------------------------------------------------------------------------------

WorkoutBlock WorkoutBlock::fromJson(const Json& object, const QString& path) {
    return read(ObjectReader(object, path));
}

WorkoutBlock WorkoutBlock::read(const ObjectReader& r) {
    Fields f;
    // "exercises" may be absent and then gives an empty block, while block_name and
    // number_of_repetitions are required.
    f.workoutExercises = readList<WorkoutExercise>(r.optObjectList("exercises"));
    f.blockName = r.text("block_name");
    f.numberOfRepetitions = r.integer("number_of_repetitions");
    // A missing description becomes empty text, and toJson writes "" for it, so the absence is not
    // preserved.
    f.blockDescription = r.optText("block_description").value_or(QString());
    return WorkoutBlock(std::move(f));
}

Json WorkoutBlock::toJson() const {
    return Json{{"exercises", recordList(m.workoutExercises)},
                {"block_name", jsonText(m.blockName)},
                {"number_of_repetitions", m.numberOfRepetitions},
                {"block_description", jsonText(m.blockDescription)}};
}

QString WorkoutBlock::toString() const {
    return text::RecordText("WorkoutBlock")
        .field("workoutExercises", m.workoutExercises)
        .field("blockName", m.blockName)
        .field("numberOfRepetitions", m.numberOfRepetitions)
        .field("blockDescription", m.blockDescription)
        .done();
}

size_t qHash(const WorkoutBlock& v, size_t seed) {
    return qHashMulti(seed, QLatin1String("WorkoutBlock"), v.workoutExercises(), v.blockName(),
                      v.numberOfRepetitions(), v.blockDescription());
}

// --- WorkoutTemplateBody ------------------------------------------------------------------------------

WorkoutTemplateBody WorkoutTemplateBody::fromJson(const Json& object, const QString& path) {
    return read(ObjectReader(object, path));
}

WorkoutTemplateBody WorkoutTemplateBody::read(const ObjectReader& r) {
    Fields f;
    f.workoutName = r.text("workout_name");
    // Unlike a block's "exercises", "workout_blocks" goes through objectList rather than
    // optObjectList, so the array itself cannot be left out.
    f.workoutBlocks = readList<WorkoutBlock>(r.objectList("workout_blocks"));
    f.workoutDuration = r.integer("workout_duration");
    f.workoutModality = r.text("workout_modality");
    f.workoutDescription = r.text("workout_description");
    f.workoutAreaOfBody = r.text("workout_area_of_body");
    // A missing "required_equipment_labels" reads as no labels and is written back as an empty
    // array.
    f.requiredEquipmentLabels = r.optTextList("required_equipment_labels").value_or(QStringList());
    return WorkoutTemplateBody(std::move(f));
}

Json WorkoutTemplateBody::toJson() const {
    return Json{{"workout_name", jsonText(m.workoutName)},
                {"workout_blocks", recordList(m.workoutBlocks)},
                {"workout_duration", m.workoutDuration},
                {"workout_modality", jsonText(m.workoutModality)},
                {"workout_description", jsonText(m.workoutDescription)},
                {"workout_area_of_body", jsonText(m.workoutAreaOfBody)},
                {"required_equipment_labels", textList(m.requiredEquipmentLabels)}};
}

QString WorkoutTemplateBody::toString() const {
    return text::RecordText("WorkoutTemplateBody")
        .field("workoutName", m.workoutName)
        .field("workoutBlocks", m.workoutBlocks)
        .field("workoutDuration", m.workoutDuration)
        .field("workoutModality", m.workoutModality)
        .field("workoutDescription", m.workoutDescription)
        .field("workoutAreaOfBody", m.workoutAreaOfBody)
        .field("requiredEquipmentLabels", m.requiredEquipmentLabels)
        .done();
}

size_t qHash(const WorkoutTemplateBody& v, size_t seed) {
    return qHashMulti(seed, QLatin1String("WorkoutTemplateBody"), v.workoutName(), v.workoutBlocks(),
                      v.workoutDuration(), v.workoutModality(), v.workoutDescription(), v.workoutAreaOfBody(),
                      v.requiredEquipmentLabels());
}

// --- Workout ------------------------------------------------------------------------------------------

Workout Workout::fromJson(const Json& object, const QString& path) {
    return read(ObjectReader(object, path));
}

Workout Workout::read(const ObjectReader& r) {
    Fields f;
    f.id = r.integer("id");
    // The body is read from a reader on the nested object, so a bad value deep in a block or
    // exercise aborts the whole Workout.
    f.workoutTemplateBody = WorkoutTemplateBody::read(r.object("workout_template_body"));
    f.partnerId = r.integer("partner_id");
    // As in ExerciseCue, the text is parsed separately, and pathOf lets a bad date name its own
    // field.
    f.createdAt = IsoDateTime::parse(r.text("created_at"), r.pathOf("created_at"));
    f.updatedAt = IsoDateTime::parse(r.text("updated_at"), r.pathOf("updated_at"));
    return Workout(std::move(f));
}

// The timestamps come back through toIso8601, so a time read with an offset is written as the same
// instant in UTC with "Z".
Json Workout::toJson() const {
    return Json{{"id", m.id},
                {"workout_template_body", m.workoutTemplateBody.toJson()},
                {"partner_id", m.partnerId},
                {"created_at", m.createdAt.toJson()},
                {"updated_at", m.updatedAt.toJson()}};
}

QString Workout::toString() const {
    return text::RecordText("Workout")
        .field("id", m.id)
        .field("workoutTemplateBody", m.workoutTemplateBody)
        .field("partnerId", m.partnerId)
        .field("createdAt", m.createdAt)
        .field("updatedAt", m.updatedAt)
        .done();
}

size_t qHash(const Workout& v, size_t seed) {
    // The body is hashed through its own qHash, which reaches down to every block, exercise and
    // ExerciseData, so any change in the tree changes this hash.
    return qHashMulti(seed, QLatin1String("Workout"), v.id(), v.workoutTemplateBody(), v.partnerId(),
                      v.createdAt(), v.updatedAt());
}

} // namespace plyx::workout
