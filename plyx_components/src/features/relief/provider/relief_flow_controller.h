#pragma once

// The relief flow: the backend chooses each step, and the module only tells it where the user is and what
// they have answered so far.

#include <models/assessment_value_map.h>
#include <models/relief_response.h>
#include <plyx/state/state.h>

#include <QString>

#include <optional>

namespace plyx::relief {

// The flow of one relief id. Its value is the backend's latest answer: the node reached and the page to
// show there (no node: the flow has ended).
//
// A build asks for the first step (node 0). It runs when the flow is first opened and again whenever the
// backend client changes, that is at every configuration message: the flow then starts again from node 0.
// The answers given in the flow are kept across those rebuilds and sent with every request, except when the
// user id has changed: a new user starts with none.
//
// `fetchNextPage` moves on from the current node. While it waits the value is loading, keeping the current
// answer. Of several requests of one build, the one that finishes last gives the value; an answer to a
// request made before a rebuild is dropped, so it never replaces the flow that started again.
class ReliefFlowController : public state::AsyncNotifier<api::ReliefResponse> {
public:
    explicit ReliefFlowController(qint64 reliefId)
        : m_reliefId(reliefId) {}

    [[nodiscard]] qint64 reliefId() const { return m_reliefId; }

    // Merges `newAnswers` into the answers (an answer replaces the earlier one of its key), then asks for
    // the page that follows the current node. Without a current node (nothing shown yet, or the flow's
    // first request failed) the flow fails at once. Never throws; nobody needs to wait for it.
    QCoro::Task<> fetchNextPage(std::optional<api::AssessmentValueMap> newAnswers = std::nullopt);

protected:
    QCoro::Task<api::ReliefResponse> build(state::Ref ref) override;

private:
    qint64 m_reliefId;
    // The answers given so far, each key and answer as text, in the order the keys were first given.
    api::AssessmentValueMap m_answers;
    // The user the answers belong to; none until the first build.
    std::optional<QString> m_userId;
};

// The text an answer travels as in the flow: a text as it is, both sides of a bilateral assessment as the
// JSON text of {"left_value", "right_value"}.
[[nodiscard]] QString answerText(const api::AssessmentAnswer& answer);

// One flow per relief id, kept for as long as the module runs.
inline const state::Family<state::AsyncNotifierProvider<ReliefFlowController>, qint64>
    reliefFlowControllerProvider =
        state::asyncNotifierFamily<ReliefFlowController, qint64>("reliefFlowControllerProvider", false);

} // namespace plyx::relief
