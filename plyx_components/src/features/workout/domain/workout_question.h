/*
 * Value types for the session builder's questions and their offered answers, each kept whole in a
 * Fields struct with const getters and CONSTANT QML properties. A question owns its answers as a
 * list of QuestionAnswer values, so changing an answer means building a new list and a new
 * question through copyWith. Equality and hashing cover every field, answers included. Ids reach
 * QML as text, and the backend texts pass through shownText, except value and icon, which go raw.
 */
#pragma once

// The session builder's questions and their offered answers. The builder makes them itself and changes
// them only through copyWith; they are written to JSON but never read from it.

#include <models/record_id.h>
#include <plyx/json/reader.h>
#include <shown_text.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace plyx::workout {

// One offered answer; its selected flag is plain data that only copyWith changes.
class QuestionAnswer {
    Q_GADGET
    QML_VALUE_TYPE(questionAnswer)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString questionId READ questionIdText CONSTANT)
    Q_PROPERTY(QString description READ shownDescription CONSTANT)
    Q_PROPERTY(QString value READ value CONSTANT)
    Q_PROPERTY(bool selected READ selected CONSTANT)
public:
    // Defaults are zero ids, empty texts and not selected.
    struct Fields {
        qint64 id = 0;
        qint64 questionId = 0;
        QString description;
        QString value;
        bool selected = false;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    // Every member empty means copyWith returns an equal copy.
    struct Changes {
        std::optional<qint64> id{};
        std::optional<qint64> questionId{};
        std::optional<QString> description{};
        std::optional<QString> value{};
        std::optional<bool> selected{};
    };

    QuestionAnswer() = default;
    explicit QuestionAnswer(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] qint64 id() const { return m.id; }
    [[nodiscard]] QString idText() const { return api::idText(m.id); }
    [[nodiscard]] qint64 questionId() const { return m.questionId; }
    [[nodiscard]] QString questionIdText() const { return api::idText(m.questionId); }
    [[nodiscard]] const QString& description() const { return m.description; }
    [[nodiscard]] const QString& value() const { return m.value; }
    [[nodiscard]] bool selected() const { return m.selected; }

    [[nodiscard]] QuestionAnswer copyWith(const Changes& changes) const;
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const QuestionAnswer& a, const QuestionAnswer& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownDescription() const { return shownText(description()); }

private:
    Fields m;
};

// answersSelected is its own text and is not derived from the answers' selected flags; nothing in
// these types keeps the two in agreement.
class WorkoutQuestion {
    Q_GADGET
    QML_VALUE_TYPE(workoutQuestion)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString question READ shownQuestion CONSTANT)
    Q_PROPERTY(QList<plyx::workout::QuestionAnswer> answers READ answers CONSTANT)
    Q_PROPERTY(bool expanded READ expanded CONSTANT)
    Q_PROPERTY(bool multipleChoice READ multipleChoice CONSTANT)
    Q_PROPERTY(QString type READ shownType CONSTANT)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QString answersSelected READ shownAnswersSelected CONSTANT)
public:
    struct Fields {
        qint64 id = 0;
        QString question;
        QList<QuestionAnswer> answers;
        // Both flags default to false and change only through copyWith.
        bool expanded = false;
        bool multipleChoice = false;
        QString type;
        QString icon;
        QString answersSelected;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    struct Changes {
        std::optional<qint64> id{};
        std::optional<QString> question{};
        std::optional<QList<QuestionAnswer>> answers{};
        std::optional<bool> expanded{};
        std::optional<bool> multipleChoice{};
        std::optional<QString> type{};
        std::optional<QString> icon{};
        std::optional<QString> answersSelected{};
    };

    WorkoutQuestion() = default;
    explicit WorkoutQuestion(Fields fields)
        : m(std::move(fields)) {}

    [[nodiscard]] qint64 id() const { return m.id; }
    [[nodiscard]] QString idText() const { return api::idText(m.id); }
    [[nodiscard]] const QString& question() const { return m.question; }
    // Returns a reference into m, valid only while this question lives.
    [[nodiscard]] const QList<QuestionAnswer>& answers() const { return m.answers; }
    [[nodiscard]] bool expanded() const { return m.expanded; }
    [[nodiscard]] bool multipleChoice() const { return m.multipleChoice; }
    [[nodiscard]] const QString& type() const { return m.type; }
    [[nodiscard]] const QString& icon() const { return m.icon; }
    [[nodiscard]] const QString& answersSelected() const { return m.answersSelected; }

    [[nodiscard]] WorkoutQuestion copyWith(const Changes& changes) const;
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const WorkoutQuestion& a, const WorkoutQuestion& b) { return a.m == b.m; }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownQuestion() const { return shownText(question()); }
    [[nodiscard]] QString shownType() const { return shownText(type()); }
    [[nodiscard]] QString shownAnswersSelected() const { return shownText(answersSelected()); }

private:
    Fields m;
};

// Declared so both types can key QHash and QSet; each is defined to mix a type-name literal with
// every field.
size_t qHash(const QuestionAnswer& value, size_t seed = 0);
size_t qHash(const WorkoutQuestion& value, size_t seed = 0);

} // namespace plyx::workout
