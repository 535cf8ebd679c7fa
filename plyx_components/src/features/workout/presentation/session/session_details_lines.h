#pragma once

#include "features/workout/domain/workout.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

namespace plyx::workout {

// The session overview as its list view draws it, so that only the lines in view are built: the
// introduction (body area, name, the information cards and the description, which the page fills from its
// view model), then for each block its name, one line per exercise and its end (the space below the block),
// and last the space below the blocks. A block without exercises still shows its name. Texts are cut to the
// shown length.
//
// A new workout equal to the shown one changes nothing, so the view keeps its lines and its scroll position;
// another replaces every line; none leaves no line at all.
class SessionDetailsLines : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session overview's view model makes the lines of its list.")
public:
    // What a line is; QML reads it as "intro", "block", "exercise", "blockEnd" or "end".
    enum Role {
        KindRole = Qt::UserRole + 1,
        BlockIndexRole,
        PositionRole,
        NameRole,
        ImageUrlRole,
        VideoUrlRole
    };

    struct Line {
        QString kind;
        int blockIndex = -1;
        int position = -1; // exercises only: the place in the block
        QString name;      // the block's or the exercise's
        QString imageUrl;
        QString videoUrl;
        friend bool operator==(const Line&, const Line&) = default;
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setWorkout(const std::optional<Workout>& workout);
    [[nodiscard]] const QList<Line>& lines() const { return m_lines; }

    [[nodiscard]] static QList<Line> linesOf(const Workout& workout);

private:
    QList<Line> m_lines;
};

} // namespace plyx::workout
