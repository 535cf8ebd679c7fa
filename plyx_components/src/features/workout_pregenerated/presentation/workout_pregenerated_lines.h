#pragma once

#include "common_widgets/lists/sideways_row_model.h"
#include "features/workout_pregenerated/domain/workout_pregenerated_state.h"

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace plyx::workout {

// A template as an item of the sessions page shows it: {id (its text), name, linkToImage, description,
// duration}, the names of the record's own properties, with the texts cut to the shown length and the
// duration in minutes clamped as every page shows a workout's (clampWorkoutMinutes).
[[nodiscard]] QVariantMap shownTemplate(const WorkoutTemplate& workoutTemplate);

// The templates of one category, as its sideways row draws them (one role, `workoutTemplate`), and how far
// the row is scrolled.
// (The base is named in full, so that the QML tooling finds it.)
class WorkoutTemplateCards : public plyx::SidewaysRowModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sessions page's lines make the templates of each category.")
public:
    enum Role { WorkoutTemplateRole = Qt::UserRole + 1 };

    WorkoutTemplateCards(QList<QVariantMap> templates, QObject* parent);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<QVariantMap> m_templates;
};

// The pre-generated sessions page as its one vertical list draws it, so that only the lines in view are
// built. The first line is the title; then, by the layout:
// - "empty": one line, the empty state;
// - "grid": one line per row of two tiles (`first`, and `second` unless the row has one tile; `lastRow`
//   on the last, which has no space below it);
// - "recommended": the heading, one line per recommended card (`first`), a gap of 32, one line per category
//   (its `name` and its `templates`, a row that builds only the tiles in view and keeps its place while its
//   line is out of view) and a gap of 32.
// `position` is a line's place among the lines of its kind (the row, the card or the category).
//
// A category's row is as high as its tallest tile, and tiles differ only in how many lines their names take:
// `tallestName` is the name of most lines in `nameFont` within `nameWidth` (set by the view).
//
// A new state equal to the shown one changes nothing; any other replaces every line, and its rows start at
// their first tiles.
class WorkoutPregeneratedLines : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sessions view model makes the lines of its page.")
    Q_PROPERTY(QFont nameFont READ nameFont WRITE setNameFont NOTIFY nameLayoutChanged)
    Q_PROPERTY(qreal nameWidth READ nameWidth WRITE setNameWidth NOTIFY nameLayoutChanged)
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        PositionRole,
        GapRole,
        FirstRole,
        SecondRole,
        LastRowRole,
        NameRole,
        TemplatesRole,
        TallestNameRole,
    };

    struct Line {
        QString kind;
        int position = 0;
        qreal gap = 0;
        QVariantMap first;
        QVariantMap second;
        bool lastRow = false;
        QString name;
        QStringList templateNames; // categories only
        WorkoutTemplateCards* templates = nullptr;
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setState(const WorkoutPregeneratedState& state);
    [[nodiscard]] const std::vector<Line>& lines() const { return m_lines; }

    [[nodiscard]] QFont nameFont() const { return m_nameFont; }
    void setNameFont(const QFont& font);
    [[nodiscard]] qreal nameWidth() const { return m_nameWidth; }
    void setNameWidth(qreal width);

signals:
    void nameLayoutChanged();

private:
    void nameLayoutChange();

    std::optional<WorkoutPregeneratedState> m_state;
    std::vector<Line> m_lines;
    QFont m_nameFont;
    qreal m_nameWidth = 0;
    // The tallest name of each line's category, worked out when a view first asks for it.
    mutable std::vector<std::optional<QString>> m_tallestNames;
};

} // namespace plyx::workout
