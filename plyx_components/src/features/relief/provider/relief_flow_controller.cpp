#include "features/relief/provider/relief_flow_controller.h"

#include "persistence/api_client_provider.h"
#include "persistence/module_keys_manager.h"
#include "utils/components_logging.h"

#include <plyx/json/reader.h>

#include <stdexcept>

namespace plyx::relief {

QString answerText(const api::AssessmentAnswer& answer) {
    if (const auto* text = std::get_if<QString>(&answer))
        return *text;
    return QString::fromUtf8(json::dump(api::answerToJson(answer)));
}

QCoro::Task<api::ReliefResponse> ReliefFlowController::build(state::Ref ref) {
    const std::shared_ptr<api::PlyxApi> client = ref.watch(apiClientProvider);
    // The client follows every key, so a new user id always comes with a rebuild.
    const QString userId = ref.read(moduleKeysManagerProvider).userId;
    if (m_userId && *m_userId != userId)
        m_answers = {};
    m_userId = userId;
    const api::AssessmentValueMap answers = m_answers;
    co_return co_await client->reliefResource().nextPage(answers, 0, m_reliefId);
}

QCoro::Task<> ReliefFlowController::fetchNextPage(std::optional<api::AssessmentValueMap> newAnswers) {
    const state::Alive alive = this->alive();
    std::optional<state::Ref> build;
    std::shared_ptr<api::PlyxApi> client;
    std::optional<qint64> node;
    try {
        build.emplace(ref());
        client = build->watch(apiClientProvider);
        if (newAnswers) {
            for (const auto& [key, answer] : newAnswers->entries())
                m_answers.set(key, answerText(answer));
        }
        const std::optional<api::ReliefResponse>& shown = state().value();
        node = shown ? shown->nodeId : std::nullopt;
        setLoading();
        if (!node)
            throw std::logic_error("the relief flow has no current node to move on from");
    } catch (const state::DisposedRefError&) {
        // Not built, or its build has been dropped: a rebuild is due, and it starts from node 0 anyway.
        qCDebug(lcComponents) << "a relief flow was asked to move on while it was not built";
        co_return;
    } catch (...) {
        setError(std::current_exception());
        co_return;
    }

    std::optional<api::ReliefResponse> response;
    std::exception_ptr error;
    try {
        response = co_await client->reliefResource().nextPage(m_answers, *node, m_reliefId);
    } catch (...) {
        error = std::current_exception();
    }
    // The holder went, or a rebuild started from node 0 meanwhile: that flow is the one shown now.
    if (!alive || !build->mounted())
        co_return;
    if (response)
        setData(*response);
    else
        setError(error);
}

} // namespace plyx::relief
