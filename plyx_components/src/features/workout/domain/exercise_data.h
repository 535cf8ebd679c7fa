#pragma once

// The exercise carried by every exercise step of a workout, with its equipment and cues.

#include "iso_date_time.h"

#include <models/record_id.h>
#include <plyx/json/reader.h>
#include <shown_text.h>

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>

namespace plyx::workout {

// One piece of equipment. Both fields are required in JSON.
class Equipment {
    Q_GADGET
    QML_VALUE_TYPE(equipment)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString label READ shownLabel CONSTANT)
public:
    struct Fields {
        qint64 id = 0;
        QString label;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    Equipment() = default;
    explicit Equipment(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] qint64 id() const { return m.id; }
    [[nodiscard]] QString idText() const { return api::idText(m.id); }
    [[nodiscard]] const QString& label() const { return m.label; }

    // Readers throw json::JsonError at the first value that breaks the rules.
    [[nodiscard]] static Equipment fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static Equipment read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const Equipment& a, const Equipment& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownLabel() const { return shownText(label()); }

private:
    Fields m;
};

// One cue of an exercise (the workout side's cue; the first backend client has a cue record of its own).
// Every field is required; "exercise_id" must be a plain JSON integer.
class ExerciseCue {
    Q_GADGET
    QML_VALUE_TYPE(exerciseCue)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString exerciseId READ exerciseIdText CONSTANT)
    Q_PROPERTY(QString label READ shownLabel CONSTANT)
public:
    struct Fields {
        qint64 id = 0;
        qint64 exerciseId = 0;
        QString label;
        IsoDateTime createdAt;
        IsoDateTime updatedAt;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    ExerciseCue() = default;
    explicit ExerciseCue(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] qint64 id() const { return m.id; }
    [[nodiscard]] QString idText() const { return api::idText(m.id); }
    [[nodiscard]] qint64 exerciseId() const { return m.exerciseId; }
    [[nodiscard]] QString exerciseIdText() const { return api::idText(m.exerciseId); }
    [[nodiscard]] const QString& label() const { return m.label; }
    [[nodiscard]] const IsoDateTime& createdAt() const { return m.createdAt; }
    [[nodiscard]] const IsoDateTime& updatedAt() const { return m.updatedAt; }

    [[nodiscard]] static ExerciseCue fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static ExerciseCue read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const ExerciseCue& a, const ExerciseCue& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownLabel() const { return shownText(label()); }

private:
    Fields m;
};

// The exercise itself: name, media addresses, tags, equipment and cues. Every field has a default, so an
// empty object reads as an exercise with all defaults; a present value of the wrong kind still fails.
class ExerciseData {
    Q_GADGET
    QML_VALUE_TYPE(exerciseData)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name READ shownName CONSTANT)
    Q_PROPERTY(bool isBilateral READ isBilateral CONSTANT)
    Q_PROPERTY(QStringList tags READ shownTags CONSTANT)
    Q_PROPERTY(qint64 recommendedDuration READ recommendedDuration CONSTANT)
    Q_PROPERTY(QString exerciseVideoUrl READ exerciseVideoUrl CONSTANT)
    Q_PROPERTY(QString exerciseImageUrl READ exerciseImageUrl CONSTANT)
    Q_PROPERTY(QList<plyx::workout::Equipment> exerciseEquipment READ exerciseEquipment CONSTANT)
    Q_PROPERTY(QList<plyx::workout::ExerciseCue> exerciseCues READ exerciseCues CONSTANT)
    Q_PROPERTY(QString exerciseAudioCueUrl READ exerciseAudioCueUrl CONSTANT)
    Q_PROPERTY(QString exerciseAudioNameUrl READ exerciseAudioNameUrl CONSTANT)
    Q_PROPERTY(QStringList getExerciseCues READ shownGetExerciseCues CONSTANT)
public:
    struct Fields {
        qint64 id = 0;
        QString name;
        bool isBilateral = false;
        QStringList tags;
        qint64 recommendedDuration = 0;
        QString exerciseVideoUrl;
        QString exerciseImageUrl;
        QList<Equipment> exerciseEquipment;
        QList<ExerciseCue> exerciseCues;
        QString exerciseAudioCueUrl;
        QString exerciseAudioNameUrl;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    ExerciseData() = default;
    explicit ExerciseData(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] qint64 id() const { return m.id; }
    [[nodiscard]] QString idText() const { return api::idText(m.id); }
    [[nodiscard]] const QString& name() const { return m.name; }
    [[nodiscard]] bool isBilateral() const { return m.isBilateral; }
    // List fields are read-only; a copy of one is a new list that does not touch the record.
    [[nodiscard]] const QStringList& tags() const { return m.tags; }
    [[nodiscard]] qint64 recommendedDuration() const { return m.recommendedDuration; }
    [[nodiscard]] const QString& exerciseVideoUrl() const { return m.exerciseVideoUrl; }
    [[nodiscard]] const QString& exerciseImageUrl() const { return m.exerciseImageUrl; }
    [[nodiscard]] const QList<Equipment>& exerciseEquipment() const { return m.exerciseEquipment; }
    [[nodiscard]] const QList<ExerciseCue>& exerciseCues() const { return m.exerciseCues; }
    [[nodiscard]] const QString& exerciseAudioCueUrl() const { return m.exerciseAudioCueUrl; }
    [[nodiscard]] const QString& exerciseAudioNameUrl() const { return m.exerciseAudioNameUrl; }

    // A new list of the cues' labels, in order.
    [[nodiscard]] QStringList getExerciseCues() const;

    [[nodiscard]] static ExerciseData fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static ExerciseData read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const ExerciseData& a, const ExerciseData& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownName() const { return shownText(name()); }
    [[nodiscard]] QStringList shownTags() const { return shownTexts(tags()); }
    [[nodiscard]] QStringList shownGetExerciseCues() const { return shownTexts(getExerciseCues()); }

private:
    Fields m;
};

size_t qHash(const Equipment& value, size_t seed = 0);
size_t qHash(const ExerciseCue& value, size_t seed = 0);
size_t qHash(const ExerciseData& value, size_t seed = 0);

} // namespace plyx::workout
