/*
 * Drives the relief flow screen from the relief flow holder. It turns each async value into a step
 * name, a page id and a step counter, and sends the controls' answers on as a request for the next
 * page. Each shown value raises the step number, and moveOn acts only for the current step and
 * only once per step. The request runs on the next event loop turn.
 */
#include "features/relief/presentation/relief_flow_model.h"

#include <QTimer>

namespace plyx::relief {

namespace {

QString stepOf(api::PageType type) {
    switch (type) {
    case api::PageType::assessment:
        return QStringLiteral("assessment");
    case api::PageType::prescription:
        return QStringLiteral("prescription");
    case api::PageType::infographic:
        return QStringLiteral("infographic");
    }
    return {};
}

// The assessment value map QML hands over: a text per key, or both sides of a bilateral assessment.
api::AssessmentValueMap valueMapOf(const QVariantMap& values) {
    api::AssessmentValueMap map;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A nested map is a bilateral answer: {"a": {"left_value": "3", "right_value": "5"}}
        // becomes a BilateralAnswer of "3" and "5".
        if (it.value().typeId() != QMetaType::QVariantMap) {
            map.set(it.key(), it.value().toString());
            continue;
        }
        const QVariantMap sides = it.value().toMap();
        map.set(it.key(), api::BilateralAnswer{sides.value(QStringLiteral("left_value")).toString(),
                                               sides.value(QStringLiteral("right_value")).toString()});
    }
    return map;
}

} // namespace

void ReliefFlowModel::attached() {
    // With no relief id there is nothing to watch, so the model shows an error at once.
    if (!m_reliefId) {
        setAsyncState(false, true);
        return;
    }
    const auto flow = reliefFlowControllerProvider(*m_reliefId);
    watch(flow, [this](const state::AsyncValue<api::ReliefResponse>& value) { show(value); });
    show(read(flow));
}

void ReliefFlowModel::show(const state::AsyncValue<api::ReliefResponse>& value) {
    // The spinner stands in for the step during every request, so its controls are gone meanwhile.
    const state::Keep keep{.onRefresh = false, .onReload = false};
    const bool loading = value.showsLoading(keep);
    bool error = value.showsError(keep);
    if (!loading && !error && value.hasValue()) {
        const api::ReliefResponse& response = *value.value();
        if (!response.nodeId) {
            m_step = QStringLiteral("success");
            m_pageId.clear();
        } else if (response.page) {
            m_step = stepOf(response.page->type);
            m_pageId = api::idText(response.page->id);
        } else {
            // A node without a page: nothing to show there, and no way on.
            error = true;
            m_step.clear();
            m_pageId.clear();
        }
        // Raised for every shown value, so a step number a control received earlier stops matching
        // once the next page arrives.
        ++m_stepNumber;
        emit stepChanged();
    }
    setAsyncState(loading, error);
}

void ReliefFlowModel::confirmAnswers(int stepNumber, const QVariantMap& values) {
    safely("confirming a relief step", [&] { moveOn(stepNumber, valueMapOf(values)); });
}

void ReliefFlowModel::finishStep(int stepNumber) {
    safely("finishing a relief step", [&] { moveOn(stepNumber, std::nullopt); });
}

void ReliefFlowModel::moveOn(int stepNumber, std::optional<api::AssessmentValueMap> answers) {
    // Two quick presses for the same step send one request, and stale steps send none.
    if (!container() || !m_reliefId || loading() || error() || stepNumber != m_stepNumber ||
        stepNumber == m_askedStep)
        return;
    m_askedStep = stepNumber;
    // Deferred to the next event loop turn; the container is looked up again because it may be
    // gone by then.
    QTimer::singleShot(0, this, [this, answers = std::move(answers)] {
        safely("asking for the next relief step", [&] {
            if (auto* c = container(); c && m_reliefId)
                c->read(reliefFlowControllerProvider(*m_reliefId).notifier()).fetchNextPage(answers);
        });
    });
}

} // namespace plyx::relief
