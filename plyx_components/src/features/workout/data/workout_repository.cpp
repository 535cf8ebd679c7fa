/*
 * Maps each workout operation to one call of second_client::request. Each call gets a path under
 * /api/v1, its query pairs, an error text, and a reader that turns the JSON reply into records.
 * Both readers read the reply's "result" field: readRecords reads it as a list of objects, and
 * readRecord reads it as one record.
 */
#include "workout_repository.h"

#include "services/second_client.h"

namespace plyx::workout {

using second_client::request;

namespace {

// Records come back in the order of the "result" list.
template <class Record> QList<Record> readRecords(const json::Json& result) {
    QList<Record> records;
    for (const json::ObjectReader& reader : json::objectList(result, QStringLiteral("result"))) {
        records.append(Record::read(reader));
    }
    return records;
}

template <class Record> Record readRecord(const json::Json& result) {
    return Record::fromJson(result, QStringLiteral("result"));
}

// All template operations share this prefix; only fetchEquipment uses another path.
const QString kTemplates = QStringLiteral("/api/v1/workout_templates");

} // namespace

QCoro::Task<QList<Equipment>> WorkoutRepository::fetchEquipment() {
    return request<QList<Equipment>>(m_ref, QStringLiteral("/api/v1/exercises/equipment"), {},
                                     QStringLiteral("Error fetchEquipment"), readRecords<Equipment>);
}

QCoro::Task<TemplateAttributes> WorkoutRepository::fetchTemplateAttributes() {
    return request<TemplateAttributes>(m_ref, kTemplates + QStringLiteral("/attributes"), {},
                                       QStringLiteral("Error fetchTemplateAttributes"),
                                       readRecord<TemplateAttributes>);
}

QCoro::Task<Workout> WorkoutRepository::getWorkoutFromAttributes(WorkoutAttributes attributes) {
    return request<Workout>(m_ref, kTemplates + QStringLiteral("/generate_workout_from_attributes"),
                            std::move(attributes), QStringLiteral("Error getWorkoutFromAttributes"),
                            readRecord<Workout>);
}

// The template id goes into the path and the user id into the query. Example: template 12 gives
// /api/v1/workout_templates/12/generate_workout with user_id.
QCoro::Task<Workout> WorkoutRepository::getWorkout(QString userId, qint64 templateId) {
    return request<Workout>(
        m_ref,
        kTemplates + QLatin1Char('/') + QString::number(templateId) + QStringLiteral("/generate_workout"),
        {{QStringLiteral("user_id"), userId}}, QStringLiteral("Error getWorkout"), readRecord<Workout>);
}

QCoro::Task<QList<WorkoutTemplate>> WorkoutRepository::getPregeneratedWorkouts(QString userId,
                                                                               std::optional<QString> tags) {
    WorkoutAttributes query{{QStringLiteral("user_id"), userId}};
    // "tags" is sent only when given, after "user_id".
    if (tags) {
        query.emplace_back(QStringLiteral("tags"), *tags);
    }
    return request<QList<WorkoutTemplate>>(m_ref, kTemplates + QStringLiteral("/list"), std::move(query),
                                           QStringLiteral("Error getPregeneratedWorkouts"),
                                           readRecords<WorkoutTemplate>);
}

} // namespace plyx::workout
