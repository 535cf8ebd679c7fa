#pragma once

// The "dimensions" of the assessments: the series they are answered in and the categories that group the
// series.

#include "models/record_id.h"
#include "models/record_support.h"
#include "shown_text.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace plyx::api {

// One series of assessments answered one after the other.
struct AssessmentSerie {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString name READ shownName CONSTANT)
    Q_PROPERTY(qint64 order MEMBER order CONSTANT)
    Q_PROPERTY(QString description READ shownDescription CONSTANT)
    Q_PROPERTY(QString thumbnailUrl MEMBER thumbnailUrl CONSTANT)

public:
    qint64 id = 0;
    QString name;
    qint64 order = 0;
    QString description;
    QString thumbnailUrl;

    [[nodiscard]] static AssessmentSerie fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("AssessmentSerie"); }
    [[nodiscard]] QString idText() const { return api::idText(id); }

    // The backend texts as a page shows them (see shownText); logic reads them whole.
    [[nodiscard]] QString shownName() const { return shownText(name); }
    [[nodiscard]] QString shownDescription() const { return shownText(description); }

    friend bool operator==(const AssessmentSerie&, const AssessmentSerie&) = default;
};

[[nodiscard]] size_t qHash(const AssessmentSerie& serie, size_t seed = 0);

// The backend's category of series (plyx::api::AssessmentCategory; the assessments list has its own row
// record of that name elsewhere).
struct AssessmentCategory {
    qint64 id = 0;
    QString name;
    qint64 order = 0;
    QList<AssessmentSerie> assessmentSeries;

    [[nodiscard]] static AssessmentCategory fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("AssessmentCategory"); }

    friend bool operator==(const AssessmentCategory&, const AssessmentCategory&) = default;
};

[[nodiscard]] size_t qHash(const AssessmentCategory& category, size_t seed = 0);

// The answer of the dimensions request.
struct AssessmentsDimensions {
    QList<AssessmentSerie> assessmentSeries;
    QList<AssessmentCategory> assessmentCategories;

    [[nodiscard]] static AssessmentsDimensions fromJson(const json::Json& object, const QString& path = {});
    [[nodiscard]] json::Json toJson() const;
    [[nodiscard]] QString toString() const { return QStringLiteral("AssessmentsDimensions"); }

    friend bool operator==(const AssessmentsDimensions&, const AssessmentsDimensions&) = default;
};

[[nodiscard]] size_t qHash(const AssessmentsDimensions& dimensions, size_t seed = 0);

} // namespace plyx::api

PLYX_API_STD_HASH(plyx::api::AssessmentSerie);
PLYX_API_STD_HASH(plyx::api::AssessmentCategory);
PLYX_API_STD_HASH(plyx::api::AssessmentsDimensions);
