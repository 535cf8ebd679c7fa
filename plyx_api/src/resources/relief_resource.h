#pragma once

#include "models/assessment_value_map.h"
#include "models/relief_response.h"

#include <QCoroTask>

namespace plyx::api {

class PlyxApi;

// The relief flow's steps, chosen by the backend one at a time.
class ReliefResource {
public:
    explicit ReliefResource(PlyxApi& client)
        : m_client(client) {}

    // POST /api/v1/relief/<relief id>/next_page with {"current_node": <node>, "assessment_values": <values>}.
    // Only 200 is accepted; anything else throws ApiClientError.
    [[nodiscard]] QCoro::Task<ReliefResponse> nextPage(AssessmentValueMap values, qint64 currentNode,
                                                       qint64 reliefId);

private:
    PlyxApi& m_client;
};

} // namespace plyx::api
