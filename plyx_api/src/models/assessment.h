#pragma once

// The assessment as the backend describes it, with its answer options and input kind.

#include "models/record_id.h"
#include "models/record_support.h"
#include "shown_text.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace plyx::api {

// The input kind of an assessment. The order is fixed: the value's index picks the input widget.
enum class AssessmentType { dropdown, videoSlider, multipleChoice, discreteSlider };

// "Drop-down", "Video-Slider", "Multiple Choice" or "Discrete slider", matched exactly.
// Throws std::invalid_argument for any other text, and json::JsonError for none or another JSON kind.
[[nodiscard]] AssessmentType assessmentTypeFromJson(const json::Json& value, const QString& path);
[[nodiscard]] QString assessmentTypeText(AssessmentType type);

// One answer option of an assessment.
struct AvailableAssessmentValue {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString description READ shownDescription CONSTANT)
    Q_PROPERTY(QString assessmentId READ assessmentIdText CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString assessmentValueImage MEMBER assessmentValueImage CONSTANT)

public:
    qint64 id = 0;
    QString description; // the label shown for the option
    qint64 assessmentId = 0;
    QString value; // the answer text sent when the option is chosen
    QString assessmentValueImage;

    [[nodiscard]] static AvailableAssessmentValue fromJson(const json::Json& object,
                                                           const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("AvailableAssessmentValue"); }
    [[nodiscard]] QString idText() const { return api::idText(id); }
    [[nodiscard]] QString assessmentIdText() const { return api::idText(assessmentId); }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownDescription() const { return shownText(description); }

    friend bool operator==(const AvailableAssessmentValue&, const AvailableAssessmentValue&) = default;
};

[[nodiscard]] size_t qHash(const AvailableAssessmentValue& value, size_t seed = 0);

// One assessment. `completed` is never read or written: the reader leaves it false and only copyWith sets it.
struct Assessment {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString partnerId READ partnerIdText CONSTANT)
    Q_PROPERTY(QString label READ shownLabel CONSTANT)
    Q_PROPERTY(QString assessmentThumbnail MEMBER assessmentThumbnail CONSTANT)
    Q_PROPERTY(QString assessmentVideo MEMBER assessmentVideo CONSTANT)
    // The index of the input kind (0 drop-down, 1 video slider, 2 multiple choice, 3 discrete slider).
    Q_PROPERTY(int assessmentType READ assessmentTypeIndex CONSTANT)
    Q_PROPERTY(QVariant assessmentSeriesId READ assessmentSeriesIdValue CONSTANT)
    Q_PROPERTY(QVariant assessmentCategoryId READ assessmentCategoryIdValue CONSTANT)
    Q_PROPERTY(QList<QString> cues READ shownCues CONSTANT)
    Q_PROPERTY(QString description READ shownDescription CONSTANT)
    Q_PROPERTY(QList<plyx::api::AvailableAssessmentValue> availableAssessmentValues MEMBER
                   availableAssessmentValues CONSTANT)
    Q_PROPERTY(bool isBilateral MEMBER isBilateral CONSTANT)
    Q_PROPERTY(bool completed MEMBER completed CONSTANT)
    Q_PROPERTY(QString assessmentQuestion READ shownAssessmentQuestion CONSTANT)
    Q_PROPERTY(QString answeringDirections READ shownAnsweringDirections CONSTANT)
    Q_PROPERTY(qint64 subAssessmentOrder MEMBER subAssessmentOrder CONSTANT)
    Q_PROPERTY(QVariant primaryAssessmentId READ primaryAssessmentIdValue CONSTANT)

public:
    qint64 id = 0;
    qint64 partnerId = 0;
    QString label;
    QString assessmentThumbnail;
    QString assessmentVideo;
    AssessmentType assessmentType = AssessmentType::dropdown;
    std::optional<qint64> assessmentSeriesId;
    std::optional<qint64> assessmentCategoryId;
    QList<QString> cues;
    QString description;
    QList<AvailableAssessmentValue> availableAssessmentValues;
    bool isBilateral = false; // answered once per side
    bool completed = false;   // the user has stored at least one value for it
    QString assessmentQuestion;
    QString answeringDirections;
    qint64 subAssessmentOrder = 0;
    std::optional<qint64> primaryAssessmentId;

    [[nodiscard]] static Assessment fromJson(const json::Json& object, const QString& path = {});
    // The 16 keys of the backend, without the completion flag.
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("Assessment"); }

    // The same assessment with another completion flag; nothing else can be changed by copying.
    [[nodiscard]] Assessment copyWith(bool completed) const;

    [[nodiscard]] int assessmentTypeIndex() const { return static_cast<int>(assessmentType); }
    [[nodiscard]] QString idText() const { return api::idText(id); }
    [[nodiscard]] QString partnerIdText() const { return api::idText(partnerId); }
    [[nodiscard]] QVariant assessmentSeriesIdValue() const { return idTextOrNone(assessmentSeriesId); }
    [[nodiscard]] QVariant assessmentCategoryIdValue() const { return idTextOrNone(assessmentCategoryId); }
    [[nodiscard]] QVariant primaryAssessmentIdValue() const { return idTextOrNone(primaryAssessmentId); }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownLabel() const { return shownText(label); }
    [[nodiscard]] QStringList shownCues() const { return shownTexts(cues); }
    [[nodiscard]] QString shownDescription() const { return shownText(description); }
    [[nodiscard]] QString shownAssessmentQuestion() const { return shownText(assessmentQuestion); }
    [[nodiscard]] QString shownAnsweringDirections() const { return shownText(answeringDirections); }

    friend bool operator==(const Assessment&, const Assessment&) = default;
};

[[nodiscard]] size_t qHash(const Assessment& assessment, size_t seed = 0);

} // namespace plyx::api

PLYX_API_STD_HASH(plyx::api::AvailableAssessmentValue);
PLYX_API_STD_HASH(plyx::api::Assessment);
