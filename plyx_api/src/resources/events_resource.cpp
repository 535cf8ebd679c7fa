/*
 * Sends one user event as a JSON POST and checks only the status; the answer's body is never read.
 */
#include "resources/events_resource.h"

#include "plyx_api.h"
#include "resources/response_reading.h"

namespace plyx::api {

QCoro::Task<void> EventsResource::submitEvent(UserEvent event) {
    return expectOk(
        m_client.post(QStringLiteral("/api/v1/events"), QString::fromUtf8(json::dump(event.toJson()))),
        QStringLiteral("POST /api/v1/events"));
}

} // namespace plyx::api
