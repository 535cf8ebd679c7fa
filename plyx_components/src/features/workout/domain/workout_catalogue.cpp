/*
 * Reading, writing, text dumps and hashing for the catalogue types. Each fromJson wraps the object
 * and its path in an ObjectReader and hands it to read, which fills a Fields struct key by key and
 * moves it into a new value. Optional keys fall back to empty texts or lists, and
 * TemplateAttributes turns an absent list into a JsonError through missing. toJson writes every
 * field, empty ones included, under the same keys read uses. Each qHash mixes a type-name literal
 * with every field that operator== compares.
 */
#include "workout_catalogue.h"

#include "record_json.h"
#include "record_text.h"

namespace plyx::workout {

using json::Json;
using json::ObjectReader;
using record_json::intList;
using record_json::jsonText;
using record_json::readList;
using record_json::recordList;
using record_json::textList;

namespace {

// Marked noreturn so the callers below may dereference their optional after the check. The message
// puts the reader's path of the key before the text, and the throw turns it into a std::string.
[[noreturn]] void missing(const ObjectReader& r, const std::string& key) {
    throw json::JsonError((r.pathOf(key) + QStringLiteral(": required value is missing")).toStdString());
}

// Only a missing key fails; a present but empty list is returned as it is.
QStringList requiredTextList(const ObjectReader& r, const std::string& key) {
    auto texts = r.optTextList(key);
    if (!texts) {
        missing(r, key);
    }
    return *texts;
}

// Same rule as requiredTextList, for lists of numbers.
QList<qint64> requiredIntList(const ObjectReader& r, const std::string& key) {
    auto numbers = r.optIntList(key);
    if (!numbers) {
        missing(r, key);
    }
    return *numbers;
}

} // namespace

// --- WorkoutTemplate ----------------------------------------------------------------------------------

WorkoutTemplate WorkoutTemplate::fromJson(const Json& object, const QString& path) {
    // The path travels with the reader, so read's errors can name where in the document a key
    // sits.
    return read(ObjectReader(object, path));
}

WorkoutTemplate WorkoutTemplate::read(const ObjectReader& r) {
    Fields f;
    f.id = r.integer("id");
    f.name = r.text("name");
    f.numExercises = r.integer("num_exercises");
    // An absent link and an empty one both become empty text, so the model cannot tell them apart
    // after reading.
    f.linkToImage = r.optText("link_to_image").value_or(QString());
    f.modality = r.text("modality");
    f.duration = r.integer("duration");
    f.areaOfBody = r.optText("area_of_body").value_or(QString());
    // Equipment ids stay numbers here; the header turns them into texts only for QML.
    f.equipmentNeeded = r.optIntList("equipment_needed").value_or(QList<qint64>());
    f.tags = r.optTextList("tags").value_or(QStringList());
    f.description = r.optText("description").value_or(QString());
    return WorkoutTemplate(std::move(f));
}

// Keys match the ones read takes, so the output of toJson reads back into an equal template.
Json WorkoutTemplate::toJson() const {
    return Json{{"id", m.id},
                {"name", jsonText(m.name)},
                {"num_exercises", m.numExercises},
                {"link_to_image", jsonText(m.linkToImage)},
                {"modality", jsonText(m.modality)},
                {"duration", m.duration},
                {"area_of_body", jsonText(m.areaOfBody)},
                {"equipment_needed", intList(m.equipmentNeeded)},
                {"tags", textList(m.tags)},
                {"description", jsonText(m.description)}};
}

QString WorkoutTemplate::toString() const {
    return text::RecordText("WorkoutTemplate")
        .field("id", m.id)
        .field("name", m.name)
        .field("numExercises", m.numExercises)
        .field("linkToImage", m.linkToImage)
        .field("modality", m.modality)
        .field("duration", m.duration)
        .field("areaOfBody", m.areaOfBody)
        .field("equipmentNeeded", m.equipmentNeeded)
        .field("tags", m.tags)
        .field("description", m.description)
        .done();
}

// The type-name literal keeps a WorkoutTemplate from hashing like some other record with the same
// field values. All ten fields are mixed in, matching operator==, so equal templates hash equal.
size_t qHash(const WorkoutTemplate& v, size_t seed) {
    return qHashMulti(seed, QLatin1String("WorkoutTemplate"), v.id(), v.name(), v.numExercises(),
                      v.linkToImage(), v.modality(), v.duration(), v.areaOfBody(), v.equipmentNeeded(),
                      v.tags(), v.description());
}

// --- WorkoutCategory ----------------------------------------------------------------------------------

WorkoutCategory WorkoutCategory::copyWith(const Changes& c) const {
    // Starting from a copy of m is what makes an unset change keep the old value.
    Fields f = m;
    if (c.name) {
        f.name = *c.name;
    }
    if (c.tags) {
        f.tags = *c.tags;
    }
    // The template list is replaced whole, never merged with the old one.
    if (c.workoutTemplates) {
        f.workoutTemplates = *c.workoutTemplates;
    }
    return WorkoutCategory(std::move(f));
}

WorkoutCategory WorkoutCategory::fromJson(const Json& object, const QString& path) {
    return read(ObjectReader(object, path));
}

WorkoutCategory WorkoutCategory::read(const ObjectReader& r) {
    Fields f;
    f.name = r.text("name");
    f.tags = r.optTextList("tags").value_or(QStringList());
    // Unlike tags, the optional list is handed to readList as it is, with no default in this
    // method.
    f.workoutTemplates = readList<WorkoutTemplate>(r.optObjectList("workout_templates"));
    return WorkoutCategory(std::move(f));
}

Json WorkoutCategory::toJson() const {
    return Json{{"name", jsonText(m.name)},
                {"tags", textList(m.tags)},
                {"workout_templates", recordList(m.workoutTemplates)}};
}

QString WorkoutCategory::toString() const {
    return text::RecordText("WorkoutCategory")
        .field("name", m.name)
        .field("tags", m.tags)
        .field("workoutTemplates", m.workoutTemplates)
        .done();
}

size_t qHash(const WorkoutCategory& v, size_t seed) {
    return qHashMulti(seed, QLatin1String("WorkoutCategory"), v.name(), v.tags(), v.workoutTemplates());
}

// --- TemplateAttributes -------------------------------------------------------------------------------

TemplateAttributes TemplateAttributes::fromJson(const Json& object, const QString& path) {
    return read(ObjectReader(object, path));
}

TemplateAttributes TemplateAttributes::read(const ObjectReader& r) {
    Fields f;
    // Keys are capitalised here and read in this order, so with several keys absent the error
    // names Modality first.
    f.modality = requiredTextList(r, "Modality");
    f.duration = requiredIntList(r, "Duration");
    f.areaOfBody = requiredTextList(r, "Area_of_body");
    return TemplateAttributes(std::move(f));
}

Json TemplateAttributes::toJson() const {
    // Same capitalised keys as read, so the written object passes read's required checks.
    return Json{{"Modality", textList(m.modality)},
                {"Duration", intList(m.duration)},
                {"Area_of_body", textList(m.areaOfBody)}};
}

QString TemplateAttributes::toString() const {
    return text::RecordText("TemplateAttributes")
        .field("modality", m.modality)
        .field("duration", m.duration)
        .field("areaOfBody", m.areaOfBody)
        .done();
}

// Mixes the same three lists that operator== compares, in the same order, after the type name.
size_t qHash(const TemplateAttributes& v, size_t seed) {
    return qHashMulti(seed, QLatin1String("TemplateAttributes"), v.modality(), v.duration(), v.areaOfBody());
}

} // namespace plyx::workout
