/*
 * Turns the pre-generated sessions page state into list models for QML. setState flattens a
 * WorkoutPregeneratedState into one Line per drawn row, choosing the rows by layoutOf, and gives
 * each category line its own WorkoutTemplateCards child model of shownTemplate maps. The lines
 * model parents those child models and defers their deletion until after each reset. The
 * tallest-name role is worked out lazily per line from nameFont and nameWidth, and cleared
 * whenever either changes.
 */
#include "features/workout_pregenerated/presentation/workout_pregenerated_lines.h"

#include "theme/text_helpers.h"
#include "utils/exercise_duration.h"

namespace plyx::workout {

QVariantMap shownTemplate(const WorkoutTemplate& workoutTemplate) {
    return {{QStringLiteral("id"), workoutTemplate.idText()},
            {QStringLiteral("name"), shownText(workoutTemplate.name())},
            {QStringLiteral("linkToImage"), workoutTemplate.linkToImage()},
            {QStringLiteral("description"), shownText(workoutTemplate.description())},
            {QStringLiteral("duration"), clampWorkoutMinutes(workoutTemplate.duration())}};
}

WorkoutTemplateCards::WorkoutTemplateCards(QList<QVariantMap> templates, QObject* parent)
    : SidewaysRowModel(parent)
    , m_templates(std::move(templates)) {
    // Keeps the QML engine from taking ownership when the row is handed out through the lines'
    // templates role; its parent model deletes it instead.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

int WorkoutTemplateCards::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_templates.size());
}

QVariant WorkoutTemplateCards::data(const QModelIndex& index, int role) const {
    // Only the single template role answers; every other role, and any out-of-range row, gives an
    // invalid QVariant.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_templates.size() ||
        role != WorkoutTemplateRole)
        return {};
    return m_templates.at(index.row());
}

QHash<int, QByteArray> WorkoutTemplateCards::roleNames() const {
    return {{WorkoutTemplateRole, "workoutTemplate"}};
}

namespace {

WorkoutPregeneratedLines::Line lineOf(const QString& kind, int position = 0, qreal gap = 0) {
    WorkoutPregeneratedLines::Line line;
    line.kind = kind;
    line.position = position;
    line.gap = gap;
    return line;
}

} // namespace

int WorkoutPregeneratedLines::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant WorkoutPregeneratedLines::data(const QModelIndex& index, int role) const {
    // setState resizes both vectors together, so checking both guards the cache lookup below.
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= m_lines.size() ||
        static_cast<size_t>(index.row()) >= m_tallestNames.size())
        return {};
    const size_t row = static_cast<size_t>(index.row());
    const Line& line = m_lines.at(row);
    switch (role) {
    case KindRole:
        return line.kind;
    case PositionRole:
        return line.position;
    case GapRole:
        return line.gap;
    case FirstRole:
        return line.first;
    case SecondRole:
        return line.second;
    case LastRowRole:
        return line.lastRow;
    case NameRole:
        return line.name;
    case TemplatesRole:
        return QVariant::fromValue(static_cast<QObject*>(line.templates));
    case TallestNameRole: {
        // Cached per row in the mutable vector: the first request for a line measures the names,
        // and later ones reuse the result until the font or width changes.
        std::optional<QString>& tallest = m_tallestNames.at(row);
        if (!tallest)
            tallest = mostWrappedText(line.templateNames, m_nameFont, m_nameWidth);
        return *tallest;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> WorkoutPregeneratedLines::roleNames() const {
    return {{KindRole, "kind"},   {PositionRole, "position"},   {GapRole, "gap"},
            {FirstRole, "first"}, {SecondRole, "second"},       {LastRowRole, "lastRow"},
            {NameRole, "name"},   {TemplatesRole, "templates"}, {TallestNameRole, "tallestName"}};
}

void WorkoutPregeneratedLines::setState(const WorkoutPregeneratedState& state) {
    // The first call always builds, since m_state starts empty.
    if (m_state && *m_state == state)
        return;
    m_state = state;

    std::vector<Line> lines;
    lines.push_back(lineOf(QStringLiteral("title")));
    switch (layoutOf(state)) {
    case PregeneratedLayout::empty:
        lines.push_back(lineOf(QStringLiteral("empty")));
        break;
    case PregeneratedLayout::grid: {
        const QList<WorkoutTemplate>& all = state.workouts();
        // Pairs tiles two per row: with five templates, i = 0, 2, 4 make rows 0, 1, 2, and only
        // row 2 gets lastRow, with no second tile since 5 is not below 5.
        for (qsizetype i = 0; i < all.size(); i += 2) {
            Line row = lineOf(QStringLiteral("gridRow"), static_cast<int>(i / 2));
            row.first = shownTemplate(all.at(i));
            if (i + 1 < all.size())
                row.second = shownTemplate(all.at(i + 1));
            row.lastRow = i + 2 >= all.size();
            lines.push_back(std::move(row));
        }
        break;
    }
    case PregeneratedLayout::recommendedAndCategories: {
        lines.push_back(lineOf(QStringLiteral("heading")));
        int position = 0;
        for (const WorkoutTemplate& each : state.recommendedWorkouts()) {
            Line card = lineOf(QStringLiteral("recommended"), position++);
            card.first = shownTemplate(each);
            lines.push_back(std::move(card));
        }
        // The two gaps differ only by position: 0 before the categories and 1 after.
        lines.push_back(lineOf(QStringLiteral("gap"), 0, 32));
        position = 0;
        for (const WorkoutCategory& category : state.categoriesWithWorkouts()) {
            Line section = lineOf(QStringLiteral("category"), position++);
            section.name = shownText(category.name());
            QList<QVariantMap> templates;
            templates.reserve(category.workoutTemplates().size());
            for (const WorkoutTemplate& each : category.workoutTemplates()) {
                templates.append(shownTemplate(each));
                // Names come from the shortened text the tile shows, so the tallest-name measure
                // matches what is drawn.
                section.templateNames.append(templates.constLast().value(QStringLiteral("name")).toString());
            }
            // Parented to this model so it also goes when the model does; a later state schedules
            // its deletion.
            section.templates = new WorkoutTemplateCards(std::move(templates), this);
            lines.push_back(std::move(section));
        }
        lines.push_back(lineOf(QStringLiteral("gap"), 1, 32));
        break;
    }
    }

    beginResetModel();
    std::vector<Line> old = std::move(m_lines);
    m_lines = std::move(lines);
    // The cache is resized inside the reset, so data never sees lines and cache of different
    // lengths.
    m_tallestNames.assign(m_lines.size(), std::nullopt);
    endResetModel();
    // The views let go of the old lines during the reset; their sideways rows may still hold the old
    // templates until the event loop turns.
    for (const Line& line : old) {
        if (line.templates)
            line.templates->deleteLater();
    }
}

void WorkoutPregeneratedLines::setNameFont(const QFont& font) {
    if (font == m_nameFont)
        return;
    m_nameFont = font;
    nameLayoutChange();
}

void WorkoutPregeneratedLines::setNameWidth(qreal width) {
    if (qFuzzyCompare(width, m_nameWidth))
        return;
    m_nameWidth = width;
    nameLayoutChange();
}

void WorkoutPregeneratedLines::nameLayoutChange() {
    m_tallestNames.assign(m_tallestNames.size(), std::nullopt);
    emit nameLayoutChanged();
    // Skipped with no lines, since index(-1) would be invalid; otherwise every line is told that
    // only its tallest name changed.
    if (!m_lines.empty())
        emit dataChanged(index(0), index(static_cast<int>(m_lines.size()) - 1), {TallestNameRole});
}

} // namespace plyx::workout
