/*
 * Flattens a workout into the rows of a flat list model. linesOf builds the rows, and setWorkout
 * swaps them in with a model reset only when they differ. rowCount, data and roleNames let the QML
 * list read each row's fields by role name.
 */
#include "features/workout/presentation/session/session_details_lines.h"

#include "theme/text_helpers.h"

namespace plyx::workout {

int SessionDetailsLines::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children, so only the root reports rows.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant SessionDetailsLines::data(const QModelIndex& index, int role) const {
    // Rows outside the list or an unknown role give an empty QVariant.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_lines.size())
        return {};
    const Line& line = m_lines.at(index.row());
    switch (role) {
    case KindRole:
        return line.kind;
    case BlockIndexRole:
        return line.blockIndex;
    case PositionRole:
        return line.position;
    case NameRole:
        return line.name;
    case ImageUrlRole:
        return line.imageUrl;
    case VideoUrlRole:
        return line.videoUrl;
    default:
        return {};
    }
}

QHash<int, QByteArray> SessionDetailsLines::roleNames() const {
    return {{KindRole, "kind"}, {BlockIndexRole, "blockIndex"}, {PositionRole, "position"},
            {NameRole, "name"}, {ImageUrlRole, "imageUrl"},     {VideoUrlRole, "videoUrl"}};
}

void SessionDetailsLines::setWorkout(const std::optional<Workout>& workout) {
    QList<Line> next = workout ? linesOf(*workout) : QList<Line>();
    // Line compares every field, so equal rows skip the reset and the view keeps its delegates and
    // scroll position.
    if (next == m_lines)
        return;
    beginResetModel();
    m_lines = std::move(next);
    endResetModel();
}

namespace {

// Builds a row with only kind, block and name set; position stays -1 and the URLs stay empty
// unless the caller fills them.
SessionDetailsLines::Line lineOf(const QString& kind, int blockIndex = -1, QString name = {}) {
    SessionDetailsLines::Line line;
    line.kind = kind;
    line.blockIndex = blockIndex;
    line.name = std::move(name);
    return line;
}

} // namespace

QList<SessionDetailsLines::Line> SessionDetailsLines::linesOf(const Workout& workout) {
    // Example: block A with three exercises and block B with none give intro, block 0, exercises
    // at positions 0 to 2, blockEnd 0, block 1, blockEnd 1 and end, nine rows in all; intro and
    // end keep block index -1.
    QList<Line> lines{lineOf(QStringLiteral("intro"))};
    const QList<WorkoutBlock>& blocks = workout.workoutTemplateBody().workoutBlocks();
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        const int blockIndex = static_cast<int>(b);
        const WorkoutBlock& block = blocks.at(b);
        lines.append(lineOf(QStringLiteral("block"), blockIndex, shownText(block.blockName())));
        const QList<WorkoutExercise>& exercises = block.workoutExercises();
        for (qsizetype e = 0; e < exercises.size(); ++e) {
            const ExerciseData& data = exercises.at(e).exerciseData();
            Line row = lineOf(QStringLiteral("exercise"), blockIndex, shownText(data.name()));
            row.position = static_cast<int>(e);
            row.imageUrl = data.exerciseImageUrl();
            row.videoUrl = data.exerciseVideoUrl();
            lines.append(std::move(row));
        }
        lines.append(lineOf(QStringLiteral("blockEnd"), blockIndex));
    }
    lines.append(lineOf(QStringLiteral("end")));
    return lines;
}

} // namespace plyx::workout
