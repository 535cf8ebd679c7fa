/*
 * Counts usage in the usage notifier and reports each count as a backend event. The QML singleton
 * looks up the engine's container on every call and forwards to the notifier's increment. That
 * increment bumps one counter through a pointer to member, publishes the new state, and then
 * starts posting a named event without awaiting it. A std::exception along the way is logged
 * rather than passed back to the caller.
 */
#include "persistence/usage_data_manager.h"

#include "persistence/api_client_provider.h"
#include "persistence/module_keys_manager.h"
#include "utils/components_logging.h"

#include <models/user_event.h>
#include <view_model.h>

namespace plyx {

namespace {

// The client is a by-value parameter, so the coroutine frame holds its own shared_ptr for as long
// as the post runs.
QCoro::Task<> postEvent(std::shared_ptr<api::PlyxApi> client, api::UserEvent event) {
    try {
        // Any failure of the post, of whatever type, is swallowed here and never reaches count.
        co_await client->eventsResource().submitEvent(std::move(event));
    } catch (...) {
        // Usage events are best effort.
    }
}

} // namespace

void UsageDataManager::incrementAssessmentsStarted() {
    count(&UsageData::assessmentsStarted, "assessment_started");
}
void UsageDataManager::incrementAssessmentsSubmitted() {
    count(&UsageData::assessmentsSubmitted, "assessment_submitted");
}
void UsageDataManager::incrementWorkoutsStarted() {
    count(&UsageData::workoutsStarted, "workout_started");
}
void UsageDataManager::incrementWorkoutsCompleted() {
    count(&UsageData::workoutsCompleted, "workout_completed");
}

void UsageDataManager::count(qint64 UsageData::*counter, const char* eventName) {
    UsageData next = state();
    // The counter is raised on a copy and then set as a whole, so watchers see one new state. For
    // example, workoutsStarted goes from 2 to 3.
    ++(next.*counter);
    setState(next);
    // The count is already stored before this block, so a failure to read the user or the client
    // loses only the event, not the count.
    try {
        const QString userId = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
        auto client = ref().watch(apiClientProvider);
        api::UserEvent event;
        event.userId = userId;
        event.name = QString::fromLatin1(eventName);
        // The returned task is not awaited, so count returns without waiting for the post to
        // finish.
        postEvent(std::move(client), std::move(event));
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << "usage event" << eventName << "not sent:" << e.what();
    }
}

void UsageDataManagerQml::incrementAssessmentsStarted() {
    count(&UsageDataManager::incrementAssessmentsStarted, "assessment start");
}
void UsageDataManagerQml::incrementAssessmentsSubmitted() {
    count(&UsageDataManager::incrementAssessmentsSubmitted, "assessment submission");
}
void UsageDataManagerQml::incrementWorkoutsStarted() {
    count(&UsageDataManager::incrementWorkoutsStarted, "workout start");
}
void UsageDataManagerQml::incrementWorkoutsCompleted() {
    count(&UsageDataManager::incrementWorkoutsCompleted, "workout completion");
}

void UsageDataManagerQml::count(void (UsageDataManager::*increment)(), const char* what) {
    try {
        // m_engine is a QPointer, so it reads as null once the engine is destroyed. The container
        // is looked up afresh on each call.
        auto* container = state::containerOf(m_engine.data());
        if (!container) {
            qCWarning(lcComponents) << what << "not counted: the engine has no module";
            return;
        }
        (container->read(usageDataManagerProvider.notifier()).*increment)();
    } catch (const std::exception& e) {
        qCWarning(lcComponents) << what << "not counted:" << e.what();
    }
}

} // namespace plyx
