/*
 * Plain value types describe a generated workout as a tree: a Workout holds one
 * WorkoutTemplateBody, which holds WorkoutBlocks, each holding WorkoutExercises. Every class keeps
 * all its state in one Fields struct, exposes it through const getters, and compares equal exactly
 * when those structs compare equal. QML sees each type as a Q_GADGET value whose properties are
 * all CONSTANT. Ids reach QML as text through api::idText, and backend texts reach it through
 * shownText, while C++ logic reads the raw getters. Values are built from Fields, from JSON
 * through fromJson and read, or, for an exercise, as a changed copy through copyWith.
 */
#pragma once

// A generated workout: its template body, the blocks of exercises and each exercise step.

#include "exercise_data.h"
#include "iso_date_time.h"

#include <models/record_id.h>
#include <plyx/json/reader.h>
#include <shown_text.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace plyx::workout {

// One exercise step of a block. "exercise_id" is read by JsonStringToInt (a number or a text) and written
// back as decimal text.
class WorkoutExercise {
    // Q_GADGET gives QML properties without QObject, so pages get copies by value; with no setters
    // every property is CONSTANT and a change means a new value.
    Q_GADGET
    QML_VALUE_TYPE(workoutExercise)
    Q_PROPERTY(qint64 reps READ reps CONSTANT)
    Q_PROPERTY(qint64 rest READ rest CONSTANT)
    Q_PROPERTY(qint64 sets READ sets CONSTANT)
    Q_PROPERTY(qint64 duration READ duration CONSTANT)
    Q_PROPERTY(bool isAmrap READ isAmrap CONSTANT)
    Q_PROPERTY(bool isTimed READ isTimed CONSTANT)
    Q_PROPERTY(QString exerciseId READ exerciseIdText CONSTANT)
    Q_PROPERTY(QString exerciseType READ exerciseType CONSTANT)
    Q_PROPERTY(plyx::workout::ExerciseData exerciseData READ exerciseData CONSTANT)
    // The block's name, or the empty text when there is none.
    Q_PROPERTY(QString blockName READ shownBlockName CONSTANT)
public:
    // Holding all state in one struct lets the constructor take it whole and lets operator==
    // default to a member-wise comparison in declaration order, nested ExerciseData included.
    struct Fields {
        qint64 reps = 0;
        qint64 rest = 0;
        qint64 sets = 0;
        qint64 duration = 0;
        bool isAmrap = false;
        bool isTimed = false;
        qint64 exerciseId = 0;
        QString exerciseType;
        ExerciseData exerciseData;
        // An empty optional and an optional holding empty text compare unequal in operator==,
        // although blockNameText and the blockName property give the same empty text for both.
        std::optional<QString> blockName;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    // The fields to change in a copy; an empty optional keeps the old value.
    struct Changes {
        std::optional<qint64> reps{};
        std::optional<qint64> rest{};
        std::optional<qint64> sets{};
        std::optional<qint64> duration{};
        std::optional<bool> isAmrap{};
        std::optional<bool> isTimed{};
        std::optional<qint64> exerciseId{};
        std::optional<QString> exerciseType{};
        std::optional<ExerciseData> exerciseData{};
        // The outer optional says whether to change and the inner one gives the new value, so an
        // engaged outer holding an empty inner sets the name to none. Writing .blockName =
        // std::nullopt leaves the outer one empty, which keeps the old name instead of clearing
        // it.
        std::optional<std::optional<QString>> blockName{};
    };

    // Numbers are zero, flags false, texts empty and blockName holds nothing.
    WorkoutExercise() = default;
    // Fields is taken by value and moved in, so callers passing a temporary pay no extra copy.
    explicit WorkoutExercise(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] qint64 reps() const { return m.reps; }
    [[nodiscard]] qint64 rest() const { return m.rest; }
    [[nodiscard]] qint64 sets() const { return m.sets; }
    [[nodiscard]] qint64 duration() const { return m.duration; }
    [[nodiscard]] bool isAmrap() const { return m.isAmrap; }
    [[nodiscard]] bool isTimed() const { return m.isTimed; }
    [[nodiscard]] qint64 exerciseId() const { return m.exerciseId; }
    // QML's exerciseId property reads this text form, so pages never see the raw number.
    [[nodiscard]] QString exerciseIdText() const { return api::idText(m.exerciseId); }
    [[nodiscard]] const QString& exerciseType() const { return m.exerciseType; }
    [[nodiscard]] const ExerciseData& exerciseData() const { return m.exerciseData; }
    [[nodiscard]] const std::optional<QString>& blockName() const { return m.blockName; }
    [[nodiscard]] QString blockNameText() const { return m.blockName.value_or(QString()); }

    // Const, so the original stays as it was and the changes land in the returned copy.
    [[nodiscard]] WorkoutExercise copyWith(const Changes& changes) const;

    // path is empty by default and goes into the ObjectReader that read receives.
    [[nodiscard]] static WorkoutExercise fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static WorkoutExercise read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    // Equality covers every field, so two exercises differing only in an absent versus empty
    // blockName are unequal.
    friend bool operator==(const WorkoutExercise& a, const WorkoutExercise& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownBlockName() const { return shownText(blockNameText()); }

private:
    // All state lives here; getters return references into it, which stay valid only while this
    // value lives.
    Fields m;
};

// One block of exercises, played numberOfRepetitions times. Its exercises live under the key "exercises".
class WorkoutBlock {
    // Unlike WorkoutExercise, blockName here is plain text, so an absent name and an empty one
    // cannot be told apart.
    Q_GADGET
    QML_VALUE_TYPE(workoutBlock)
    Q_PROPERTY(QList<plyx::workout::WorkoutExercise> workoutExercises READ workoutExercises CONSTANT)
    Q_PROPERTY(QString blockName READ shownBlockName CONSTANT)
    Q_PROPERTY(qint64 numberOfRepetitions READ numberOfRepetitions CONSTANT)
    Q_PROPERTY(QString blockDescription READ shownBlockDescription CONSTANT)
public:
    struct Fields {
        QList<WorkoutExercise> workoutExercises;
        QString blockName;
        // Zero by default, so a default-built block is played zero times.
        qint64 numberOfRepetitions = 0;
        QString blockDescription;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    WorkoutBlock() = default;
    explicit WorkoutBlock(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] const QList<WorkoutExercise>& workoutExercises() const { return m.workoutExercises; }
    [[nodiscard]] const QString& blockName() const { return m.blockName; }
    [[nodiscard]] qint64 numberOfRepetitions() const { return m.numberOfRepetitions; }
    [[nodiscard]] const QString& blockDescription() const { return m.blockDescription; }

    [[nodiscard]] static WorkoutBlock fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static WorkoutBlock read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const WorkoutBlock& a, const WorkoutBlock& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownBlockName() const { return shownText(blockName()); }
    [[nodiscard]] QString shownBlockDescription() const { return shownText(blockDescription()); }

private:
    Fields m;
};

// The content of a workout.
class WorkoutTemplateBody {
    // The body a Workout carries; its QML texts and the equipment labels all pass through the
    // shown* helpers.
    Q_GADGET
    QML_VALUE_TYPE(workoutTemplateBody)
    Q_PROPERTY(QString workoutName READ shownWorkoutName CONSTANT)
    Q_PROPERTY(QList<plyx::workout::WorkoutBlock> workoutBlocks READ workoutBlocks CONSTANT)
    Q_PROPERTY(qint64 workoutDuration READ workoutDuration CONSTANT)
    Q_PROPERTY(QString workoutModality READ shownWorkoutModality CONSTANT)
    Q_PROPERTY(QString workoutDescription READ shownWorkoutDescription CONSTANT)
    Q_PROPERTY(QString workoutAreaOfBody READ shownWorkoutAreaOfBody CONSTANT)
    Q_PROPERTY(QStringList requiredEquipmentLabels READ shownRequiredEquipmentLabels CONSTANT)
public:
    struct Fields {
        QString workoutName;
        QList<WorkoutBlock> workoutBlocks;
        qint64 workoutDuration = 0;
        QString workoutModality;
        QString workoutDescription;
        QString workoutAreaOfBody;
        // Kept as texts; the QML property maps the whole list through shownTexts.
        QStringList requiredEquipmentLabels;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    WorkoutTemplateBody() = default;
    explicit WorkoutTemplateBody(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] const QString& workoutName() const { return m.workoutName; }
    [[nodiscard]] const QList<WorkoutBlock>& workoutBlocks() const { return m.workoutBlocks; }
    [[nodiscard]] qint64 workoutDuration() const { return m.workoutDuration; }
    [[nodiscard]] const QString& workoutModality() const { return m.workoutModality; }
    [[nodiscard]] const QString& workoutDescription() const { return m.workoutDescription; }
    [[nodiscard]] const QString& workoutAreaOfBody() const { return m.workoutAreaOfBody; }
    [[nodiscard]] const QStringList& requiredEquipmentLabels() const { return m.requiredEquipmentLabels; }

    [[nodiscard]] static WorkoutTemplateBody fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static WorkoutTemplateBody read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const WorkoutTemplateBody& a, const WorkoutTemplateBody& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownWorkoutName() const { return shownText(workoutName()); }
    [[nodiscard]] QString shownWorkoutModality() const { return shownText(workoutModality()); }
    [[nodiscard]] QString shownWorkoutDescription() const { return shownText(workoutDescription()); }
    [[nodiscard]] QString shownWorkoutAreaOfBody() const { return shownText(workoutAreaOfBody()); }
    // Builds a new list on every call rather than returning a reference.
    [[nodiscard]] QStringList shownRequiredEquipmentLabels() const {
        return shownTexts(requiredEquipmentLabels());
    }

private:
    Fields m;
};

// One generated workout.
class Workout {
    // Ids go to QML as text and timestamps as QDateTime, while C++ reads the numbers and
    // IsoDateTime values.
    Q_GADGET
    QML_VALUE_TYPE(workout)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(plyx::workout::WorkoutTemplateBody workoutTemplateBody READ workoutTemplateBody CONSTANT)
    Q_PROPERTY(QString partnerId READ partnerIdText CONSTANT)
    Q_PROPERTY(QDateTime createdAt READ createdAtDateTime CONSTANT)
    Q_PROPERTY(QDateTime updatedAt READ updatedAtDateTime CONSTANT)
public:
    struct Fields {
        qint64 id = 0;
        WorkoutTemplateBody workoutTemplateBody;
        qint64 partnerId = 0;
        // Stored as IsoDateTime; the QML properties convert it through toDateTime on each read.
        IsoDateTime createdAt;
        IsoDateTime updatedAt;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    Workout() = default;
    explicit Workout(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] qint64 id() const { return m.id; }
    [[nodiscard]] QString idText() const { return api::idText(m.id); }
    [[nodiscard]] const WorkoutTemplateBody& workoutTemplateBody() const { return m.workoutTemplateBody; }
    [[nodiscard]] qint64 partnerId() const { return m.partnerId; }
    [[nodiscard]] QString partnerIdText() const { return api::idText(m.partnerId); }
    [[nodiscard]] const IsoDateTime& createdAt() const { return m.createdAt; }
    [[nodiscard]] const IsoDateTime& updatedAt() const { return m.updatedAt; }
    // Converts on each call, so a QML binding that reads createdAt many times converts many times.
    [[nodiscard]] QDateTime createdAtDateTime() const { return m.createdAt.toDateTime(); }
    [[nodiscard]] QDateTime updatedAtDateTime() const { return m.updatedAt.toDateTime(); }

    [[nodiscard]] static Workout fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static Workout read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const Workout& a, const Workout& b) { return a.m == b.m; }

private:
    Fields m;
};

// Declared beside operator== so these values can key QHash and QSet; the seed lets callers chain
// hashes.
size_t qHash(const WorkoutExercise& value, size_t seed = 0);
size_t qHash(const WorkoutBlock& value, size_t seed = 0);
size_t qHash(const WorkoutTemplateBody& value, size_t seed = 0);
size_t qHash(const Workout& value, size_t seed = 0);

} // namespace plyx::workout
