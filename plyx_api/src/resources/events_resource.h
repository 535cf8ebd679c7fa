#pragma once

#include "models/user_event.h"

#include <QCoroTask>

namespace plyx::api {

class PlyxApi;

class EventsResource {
public:
    explicit EventsResource(PlyxApi& client)
        : m_client(client) {}

    // POST /api/v1/events with the event's JSON; only 200 is accepted.
    [[nodiscard]] QCoro::Task<void> submitEvent(UserEvent event);

private:
    PlyxApi& m_client;
};

} // namespace plyx::api
