/*
 * Value types for the workout catalogue: single pre-generated templates, named categories that
 * group them, and the lists of choices offered to the session builder. Each class keeps its state
 * in a Fields struct, exposes const getters and CONSTANT QML properties, and defines equality as
 * equality of that struct. WorkoutCategory alone has copyWith, so a category read without
 * templates can be given them in a changed copy. Backend texts reach QML through shownText and
 * shownTexts, and numeric ids go to text through api::idText and api::idTexts first. All three
 * types read from and write to JSON, and each has a qHash that agrees with its operator==.
 */
#pragma once

// The workout catalogue: pre-generated templates, the host's categories of them, and the choices the
// backend offers the session builder.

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

// One pre-generated workout template.
class WorkoutTemplate {
    // Every text property except linkToImage passes through the shown* helpers; the link goes to
    // QML raw.
    Q_GADGET
    QML_VALUE_TYPE(workoutTemplate)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name READ shownName CONSTANT)
    Q_PROPERTY(qint64 numExercises READ numExercises CONSTANT)
    Q_PROPERTY(QString linkToImage READ linkToImage CONSTANT)
    Q_PROPERTY(QString modality READ shownModality CONSTANT)
    Q_PROPERTY(qint64 duration READ duration CONSTANT)
    Q_PROPERTY(QString areaOfBody READ shownAreaOfBody CONSTANT)
    Q_PROPERTY(QStringList equipmentNeeded READ shownEquipmentNeeded CONSTANT)
    Q_PROPERTY(QStringList tags READ shownTags CONSTANT)
    Q_PROPERTY(QString description READ shownDescription CONSTANT)
public:
    struct Fields {
        qint64 id = 0;
        QString name;
        // Stored as read; nothing here checks it against any list of exercises.
        qint64 numExercises = 0;
        QString linkToImage;
        QString modality;
        qint64 duration = 0; // minutes
        QString areaOfBody;
        QList<qint64> equipmentNeeded; // equipment ids
        QStringList tags;
        QString description;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    WorkoutTemplate() = default;
    explicit WorkoutTemplate(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] qint64 id() const { return m.id; }
    [[nodiscard]] QString idText() const { return api::idText(m.id); }
    [[nodiscard]] const QString& name() const { return m.name; }
    [[nodiscard]] qint64 numExercises() const { return m.numExercises; }
    [[nodiscard]] const QString& linkToImage() const { return m.linkToImage; }
    [[nodiscard]] const QString& modality() const { return m.modality; }
    [[nodiscard]] qint64 duration() const { return m.duration; }
    [[nodiscard]] const QString& areaOfBody() const { return m.areaOfBody; }
    [[nodiscard]] const QList<qint64>& equipmentNeeded() const { return m.equipmentNeeded; }
    // QML never sees the numbers, only this text form of each id.
    [[nodiscard]] QStringList equipmentNeededTexts() const { return api::idTexts(m.equipmentNeeded); }
    [[nodiscard]] const QStringList& tags() const { return m.tags; }
    [[nodiscard]] const QString& description() const { return m.description; }

    [[nodiscard]] static WorkoutTemplate fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static WorkoutTemplate read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const WorkoutTemplate& a, const WorkoutTemplate& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownName() const { return shownText(name()); }
    [[nodiscard]] QString shownModality() const { return shownText(modality()); }
    [[nodiscard]] QString shownAreaOfBody() const { return shownText(areaOfBody()); }
    // Two steps: ids to texts through api::idTexts, then those texts through shownTexts.
    [[nodiscard]] QStringList shownEquipmentNeeded() const { return shownTexts(equipmentNeededTexts()); }
    [[nodiscard]] QStringList shownTags() const { return shownTexts(tags()); }
    [[nodiscard]] QString shownDescription() const { return shownText(description()); }

private:
    Fields m;
};

// A named group of templates with tags, read from the host's configuration; its templates are filled in
// by the pre-generated sessions through copyWith.
class WorkoutCategory {
    // Holds whole WorkoutTemplate values, so equality and hashing of a category cover every
    // template in it.
    Q_GADGET
    QML_VALUE_TYPE(workoutCategory)
    Q_PROPERTY(QString name READ shownName CONSTANT)
    Q_PROPERTY(QStringList tags READ shownTags CONSTANT)
    Q_PROPERTY(QList<plyx::workout::WorkoutTemplate> workoutTemplates READ workoutTemplates CONSTANT)
public:
    struct Fields {
        QString name;
        QStringList tags;
        QList<WorkoutTemplate> workoutTemplates;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    // Each engaged member replaces its field whole; the template list is never merged with the old
    // one.
    struct Changes {
        std::optional<QString> name{};
        std::optional<QStringList> tags{};
        std::optional<QList<WorkoutTemplate>> workoutTemplates{};
    };

    WorkoutCategory() = default;
    explicit WorkoutCategory(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] const QString& name() const { return m.name; }
    [[nodiscard]] const QStringList& tags() const { return m.tags; }
    [[nodiscard]] const QList<WorkoutTemplate>& workoutTemplates() const { return m.workoutTemplates; }

    // Const, so the category it is called on stays unchanged.
    [[nodiscard]] WorkoutCategory copyWith(const Changes& changes) const;

    [[nodiscard]] static WorkoutCategory fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static WorkoutCategory read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const WorkoutCategory& a, const WorkoutCategory& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownName() const { return shownText(name()); }
    [[nodiscard]] QStringList shownTags() const { return shownTexts(tags()); }

private:
    Fields m;
};

// The choices offered to the session builder, in the backend's order. The JSON keys are capitalised:
// "Modality", "Duration", "Area_of_body"; all three are required.
class TemplateAttributes {
    // Its QML properties return the raw lists, without shownText, unlike the other catalogue
    // types.
    Q_GADGET
    QML_VALUE_TYPE(templateAttributes)
    Q_PROPERTY(QStringList modality READ modality CONSTANT)
    Q_PROPERTY(QList<qint64> duration READ duration CONSTANT)
    Q_PROPERTY(QStringList areaOfBody READ areaOfBody CONSTANT)
public:
    struct Fields {
        QStringList modality;
        QList<qint64> duration; // minutes
        QStringList areaOfBody;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    TemplateAttributes() = default;
    explicit TemplateAttributes(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] const QStringList& modality() const { return m.modality; }
    // Numbers stay numbers for QML as well, with no text conversion.
    [[nodiscard]] const QList<qint64>& duration() const { return m.duration; }
    [[nodiscard]] const QStringList& areaOfBody() const { return m.areaOfBody; }

    [[nodiscard]] static TemplateAttributes fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] static TemplateAttributes read(const json::ObjectReader& reader);
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const TemplateAttributes& a, const TemplateAttributes& b) { return a.m == b.m; }

private:
    Fields m;
};

// Each is defined to mix in the same fields that operator== compares, so equal values give equal
// hashes.
size_t qHash(const WorkoutTemplate& value, size_t seed = 0);
size_t qHash(const WorkoutCategory& value, size_t seed = 0);
size_t qHash(const TemplateAttributes& value, size_t seed = 0);

} // namespace plyx::workout
