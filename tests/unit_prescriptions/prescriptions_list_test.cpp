// The prescriptions list's view model: the index each card carries across segments, and the page a card
// opens, with indexes of no card opening nothing.

#include "features/prescriptions/presentation/prescriptions_view_model.h"
#include "theme/text_helpers.h"

#include <plyx/testing/event_loop.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace plyx::prescriptions {
namespace {

api::BodySegmentExercise segment(QString label, std::initializer_list<qint64> ids) {
    api::BodySegmentExercise s;
    s.label = std::move(label);
    for (qint64 id : ids) {
        api::PrescribedExercise e;
        e.id = id;
        e.name = QStringLiteral("E%1").arg(id);
        s.prescribedExercises.append(e);
    }
    return s;
}

class PrescriptionsViewModelTest : public ::testing::Test {
protected:
    void open(const QList<api::BodySegmentExercise>& segments) {
        m_container = std::make_unique<state::ProviderContainer>(
            nullptr, std::vector<state::Override>{prescriptionsProvider.overrideWithValue(segments)});
        m_model = std::make_unique<PrescriptionsViewModel>();
        m_model->attachTo(*m_container);
        ASSERT_TRUE(testing::waitUntil([this] { return !m_model->loading(); }));
    }

    std::unique_ptr<state::ProviderContainer> m_container;
    std::unique_ptr<PrescriptionsViewModel> m_model;
};

// "<label>: <index>=<id> ..." per segment line, as the list view reads the lines and each segment's cards.
QStringList describe(const PrescriptionSegments& lines) {
    QStringList out;
    for (int row = 0; row < lines.rowCount(); ++row) {
        const QModelIndex at = lines.index(row);
        const QString kind = lines.data(at, PrescriptionSegments::KindRole).toString();
        if (kind != "segment") {
            out << kind;
            continue;
        }
        QString line = lines.data(at, PrescriptionSegments::LabelRole).toString() + ':';
        const auto* cards = qobject_cast<PrescriptionCards*>(
            lines.data(at, PrescriptionSegments::CardsRole).value<QObject*>());
        const int segmentIndex = lines.data(at, PrescriptionSegments::SegmentIndexRole).toInt();
        for (int c = 0; cards && c < cards->rowCount(); ++c)
            line += QStringLiteral(" %1=%2")
                        .arg(cards->data(cards->index(c), PrescriptionCards::FlatIndexRole).toInt())
                        .arg(lines.segments().at(segmentIndex).cards.at(c).exerciseId);
        out << line;
    }
    return out;
}

TEST_F(PrescriptionsViewModelTest, CardsCarryTheSegmentOffsetPlusTheirPlace) {
    open({segment("Lower back", {11, 12, 13}), segment("knees", {21, 22}), segment("Core", {31})});
    EXPECT_EQ(describe(*m_model->segments()),
              (QStringList{"title", "LOWER BACK: 0=11 1=12 2=13", "KNEES: 3=21 4=22", "CORE: 5=31"}));

    // The first card of the second segment opens the player with index 3.
    const QVariantMap route = m_model->openCard(3).toMap();
    EXPECT_EQ(route.value("route"), "prescription");
    EXPECT_EQ(route.value("parameters").toMap(), (QVariantMap{{"index", 3}, {"exerciseId", "21"}}));
    EXPECT_EQ(m_model->openCard(5).toMap().value("parameters").toMap().value("exerciseId"), "31");
    for (int index : {-1, 6, 1000})
        EXPECT_TRUE(m_model->openCard(index).toMap().isEmpty()) << index;
}

TEST_F(PrescriptionsViewModelTest, CardsCarryTheirIdsWholeAsText) {
    // A number would reach the player's page cut to 32 bits or rounded beyond 2^53.
    const std::initializer_list<qint64> ids = {2147483648LL, 4294967308LL, 9007199254740993LL,
                                               9223372036854775807LL};
    open({segment("Large", ids)});
    const QList<PrescriptionCard> cards = m_model->segments()->segments().value(0).cards;
    ASSERT_EQ(cards.size(), 4);
    int index = 0;
    for (const qint64 id : ids) {
        const QVariant onCard = cards.at(index).exerciseId;
        const QVariant opened =
            m_model->openCard(index).toMap().value("parameters").toMap().value("exerciseId");
        EXPECT_EQ(onCard.typeId(), QMetaType::QString) << id;
        EXPECT_EQ(onCard.toString(), QString::number(id));
        EXPECT_EQ(opened.typeId(), QMetaType::QString) << id;
        EXPECT_EQ(opened.toString(), QString::number(id));
        ++index;
    }
}

TEST_F(PrescriptionsViewModelTest, AnEmptyListHasNoCardToOpen) {
    open({});
    EXPECT_EQ(describe(*m_model->segments()), (QStringList{"title", "empty"}));
    EXPECT_TRUE(m_model->openCard(0).toMap().isEmpty());
}

// Backend texts reach the list cut to the shown length; a row's height follows the name of most lines, and
// rows past the lines, or cards past a segment, read as nothing.
TEST(PrescriptionSegmentsTest, CapsTextsAndFindsTheTallestName) {
    api::BodySegmentExercise s = segment(QString(1024 * 1024, QLatin1Char('x')), {1, 2, 3});
    s.prescribedExercises[0].name = QStringLiteral("Plank");
    s.prescribedExercises[1].name = QStringLiteral("Bird dog with a much longer name than the others");
    s.prescribedExercises[2].name = QString(1024 * 1024, QLatin1Char('W'));
    PrescriptionSegments lines;
    lines.setSegments(PrescriptionSegments::segmentsOf({s}));
    const QModelIndex at = lines.index(1);
    EXPECT_EQ(lines.data(at, PrescriptionSegments::LabelRole).toString(),
              QString(kShownTextLimit - 1, QLatin1Char('X')) + QChar(0x2026));
    const auto* cards =
        qobject_cast<PrescriptionCards*>(lines.data(at, PrescriptionSegments::CardsRole).value<QObject*>());
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->data(cards->index(2), PrescriptionCards::NameRole).toString().size(), kShownTextLimit);
    EXPECT_FALSE(cards->data(cards->index(3), PrescriptionCards::NameRole).isValid());
    EXPECT_FALSE(lines.data(lines.index(2), PrescriptionSegments::KindRole).isValid());

    QFont font;
    font.setPixelSize(14);
    lines.setNameFont(font);
    lines.setNameWidth(150);
    // The unbroken name wraps anywhere, into far more lines than the long name of words.
    EXPECT_EQ(lines.data(at, PrescriptionSegments::TallestNameRole).toString().size(), kShownTextLimit);
    s.prescribedExercises[2].name = QStringLiteral("Dead bug");
    lines.setSegments(PrescriptionSegments::segmentsOf({s}));
    EXPECT_EQ(lines.data(lines.index(1), PrescriptionSegments::TallestNameRole).toString(),
              "Bird dog with a much longer name than the others");
    // Wider, every name fits on one line: the first of equals.
    lines.setNameWidth(4000);
    EXPECT_EQ(lines.data(lines.index(1), PrescriptionSegments::TallestNameRole).toString(), "Plank");
}

// An equal list keeps every line (no reset, so the view keeps its scroll position); another replaces them.
TEST(PrescriptionSegmentsTest, AnEqualListChangesNothing) {
    PrescriptionSegments lines;
    int resets = 0;
    QObject::connect(&lines, &QAbstractItemModel::modelReset, [&] { ++resets; });
    lines.setSegments(PrescriptionSegments::segmentsOf({segment("a", {1, 2})}));
    lines.setSegments(PrescriptionSegments::segmentsOf({segment("a", {1, 2})}));
    EXPECT_EQ(resets, 1);
    lines.setSegments(PrescriptionSegments::segmentsOf({segment("a", {1, 3})}));
    EXPECT_EQ(resets, 2);
}

} // namespace
} // namespace plyx::prescriptions
