#pragma once

// The exercises prescribed to the user, one by one and grouped by body segment.

#include "models/record_id.h"
#include "models/record_support.h"
#include "shown_text.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace plyx::api {

// One instruction line of a prescribed exercise (plyx::api::ExerciseCue; the workout records have their own).
struct ExerciseCue {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString exerciseId READ exerciseIdText CONSTANT)
    Q_PROPERTY(QString label READ shownLabel CONSTANT)

public:
    qint64 id = 0;
    qint64 exerciseId = 0;
    QString label;

    [[nodiscard]] static ExerciseCue fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("ExerciseCue"); }
    [[nodiscard]] QString idText() const { return api::idText(id); }
    [[nodiscard]] QString exerciseIdText() const { return api::idText(exerciseId); }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownLabel() const { return shownText(label); }

    friend bool operator==(const ExerciseCue&, const ExerciseCue&) = default;
};

[[nodiscard]] size_t qHash(const ExerciseCue& cue, size_t seed = 0);

// One exercise prescribed to the user.
struct PrescribedExercise {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name READ shownName CONSTANT)
    Q_PROPERTY(bool isBilateral MEMBER isBilateral CONSTANT)
    Q_PROPERTY(qint64 recommendedDuration MEMBER recommendedDuration CONSTANT)
    Q_PROPERTY(QString exerciseVideo MEMBER exerciseVideo CONSTANT)
    Q_PROPERTY(QString exerciseImage MEMBER exerciseImage CONSTANT)
    Q_PROPERTY(QString exerciseAudioCue MEMBER exerciseAudioCue CONSTANT)
    Q_PROPERTY(QString exerciseAudioName MEMBER exerciseAudioName CONSTANT)
    Q_PROPERTY(QList<plyx::api::ExerciseCue> exerciseCues MEMBER exerciseCues CONSTANT)

public:
    qint64 id = 0;
    QString name;
    bool isBilateral = false;
    qint64 recommendedDuration = 0; // seconds
    QString exerciseVideo;
    QString exerciseImage;
    QString exerciseAudioCue;  // the form-tips clip
    QString exerciseAudioName; // the exercise's name clip
    QList<ExerciseCue> exerciseCues;

    [[nodiscard]] static PrescribedExercise fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("PrescribedExercise"); }
    [[nodiscard]] QString idText() const { return api::idText(id); }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownName() const { return shownText(name); }

    friend bool operator==(const PrescribedExercise&, const PrescribedExercise&) = default;
};

[[nodiscard]] size_t qHash(const PrescribedExercise& exercise, size_t seed = 0);

// One body segment with the exercises prescribed for it. On the wire the list is "prescribed_execises".
struct BodySegmentExercise {
    Q_GADGET
    Q_PROPERTY(QString bodySegmentId READ bodySegmentIdText CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString label READ shownLabel CONSTANT)
    Q_PROPERTY(QList<plyx::api::PrescribedExercise> prescribedExercises MEMBER prescribedExercises CONSTANT)

public:
    qint64 bodySegmentId = 0;
    QString status;
    QString label; // the segment's name
    QList<PrescribedExercise> prescribedExercises;

    [[nodiscard]] static BodySegmentExercise fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("BodySegmentExercise"); }
    [[nodiscard]] QString bodySegmentIdText() const { return api::idText(bodySegmentId); }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownLabel() const { return shownText(label); }

    friend bool operator==(const BodySegmentExercise&, const BodySegmentExercise&) = default;
};

[[nodiscard]] size_t qHash(const BodySegmentExercise& segment, size_t seed = 0);

} // namespace plyx::api

PLYX_API_STD_HASH(plyx::api::ExerciseCue);
PLYX_API_STD_HASH(plyx::api::PrescribedExercise);
PLYX_API_STD_HASH(plyx::api::BodySegmentExercise);
