#pragma once

// The rows and sections of the assessments list, as the repository builds them from the backend's
// assessments, stored values and dimensions.

#include <models/assessment.h>
#include <models/record_id.h>
#include <shown_text.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace plyx::assessments {

// One row of the list: a series (no `assessmentId`) or a single assessment (no `seriesId`).
struct AssessmentInfo {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name READ shownName CONSTANT)
    Q_PROPERTY(qint64 order MEMBER order CONSTANT)
    Q_PROPERTY(QString description READ shownDescription CONSTANT)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail CONSTANT)
    Q_PROPERTY(bool completed MEMBER completed CONSTANT)
    Q_PROPERTY(QVariant seriesId READ seriesIdValue CONSTANT)
    Q_PROPERTY(QVariant assessmentId READ assessmentIdValue CONSTANT)

public:
    qint64 id = 0;
    QString name;
    qint64 order = 0;
    QString description;
    QString thumbnail;
    bool completed = false;
    std::optional<qint64> seriesId;
    std::optional<qint64> assessmentId;
    // The members of a series, in backend order; empty for a single assessment. Not part of equality.
    QList<api::Assessment> assessments;

    [[nodiscard]] bool isSeries() const { return !assessmentId.has_value(); }
    [[nodiscard]] QString idText() const { return api::idText(id); }
    [[nodiscard]] QVariant seriesIdValue() const { return api::idTextOrNone(seriesId); }
    [[nodiscard]] QVariant assessmentIdValue() const { return api::idTextOrNone(assessmentId); }
    [[nodiscard]] QString toString() const { return QStringLiteral("AssessmentInfo"); }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownName() const { return shownText(name); }
    [[nodiscard]] QString shownDescription() const { return shownText(description); }

    friend bool operator==(const AssessmentInfo& a, const AssessmentInfo& b) {
        return a.id == b.id && a.name == b.name && a.order == b.order && a.description == b.description &&
               a.thumbnail == b.thumbnail && a.completed == b.completed && a.seriesId == b.seriesId &&
               a.assessmentId == b.assessmentId;
    }
};

[[nodiscard]] size_t qHash(const AssessmentInfo& info, size_t seed = 0);

// One section of the list. `id` 0 and an empty name for the one section made when the backend has no
// categories.
struct AssessmentCategory {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name READ shownName CONSTANT)
    Q_PROPERTY(qint64 order MEMBER order CONSTANT)
    Q_PROPERTY(QList<plyx::assessments::AssessmentInfo> items MEMBER items CONSTANT)

public:
    qint64 id = 0;
    QString name;
    qint64 order = 0; // carried, never used for sorting
    QList<AssessmentInfo> items;

    [[nodiscard]] QString toString() const { return QStringLiteral("AssessmentCategory"); }
    [[nodiscard]] QString idText() const { return api::idText(id); }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownName() const { return shownText(name); }

    friend bool operator==(const AssessmentCategory&, const AssessmentCategory&) = default;
};

[[nodiscard]] size_t qHash(const AssessmentCategory& category, size_t seed = 0);

} // namespace plyx::assessments

template <> struct std::hash<plyx::assessments::AssessmentInfo> {
    std::size_t operator()(const plyx::assessments::AssessmentInfo& value) const noexcept {
        return plyx::assessments::qHash(value, 0);
    }
};
template <> struct std::hash<plyx::assessments::AssessmentCategory> {
    std::size_t operator()(const plyx::assessments::AssessmentCategory& value) const noexcept {
        return plyx::assessments::qHash(value, 0);
    }
};
