// The prescriptions list's view model: the index each card carries across segments, and the page a card
// opens, with indexes of no card opening nothing.

#include "features/prescriptions/presentation/prescriptions_view_model.h"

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

// "<label>: <index>=<id> ..." per segment.
QStringList describe(const QVariantList& segments) {
    QStringList out;
    for (const QVariant& s : segments) {
        QString line = s.toMap().value("label").toString() + ':';
        for (const QVariant& c : s.toMap().value("cards").toList())
            line += QStringLiteral(" %1=%2")
                        .arg(c.toMap().value("index").toInt())
                        .arg(c.toMap().value("exerciseId").toString());
        out << line;
    }
    return out;
}

TEST_F(PrescriptionsViewModelTest, CardsCarryTheSegmentOffsetPlusTheirPlace) {
    open({segment("Lower back", {11, 12, 13}), segment("knees", {21, 22}), segment("Core", {31})});
    EXPECT_EQ(describe(m_model->segments()),
              (QStringList{"LOWER BACK: 0=11 1=12 2=13", "KNEES: 3=21 4=22", "CORE: 5=31"}));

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
    const QVariantList cards = m_model->segments().value(0).toMap().value("cards").toList();
    ASSERT_EQ(cards.size(), 4);
    int index = 0;
    for (const qint64 id : ids) {
        const QVariant onCard = cards.at(index).toMap().value("exerciseId");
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
    EXPECT_TRUE(m_model->segments().isEmpty());
    EXPECT_TRUE(m_model->openCard(0).toMap().isEmpty());
}

} // namespace
} // namespace plyx::prescriptions
