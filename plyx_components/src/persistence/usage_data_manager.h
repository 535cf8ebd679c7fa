#pragma once

#include "persistence/usage_data.h"

#include <plyx/state/state.h>

namespace plyx {

// The usage counters. Each increment counts at once and posts a usage event to the backend without
// waiting; a failed post changes nothing.
class UsageDataManager : public state::Notifier<UsageData> {
public:
    void incrementAssessmentsStarted();
    void incrementAssessmentsSubmitted();
    void incrementWorkoutsStarted();
    void incrementWorkoutsCompleted();

protected:
    UsageData build(state::Ref&) override { return {}; }

private:
    void count(qint64 UsageData::*counter, const char* eventName);
};

inline const state::NotifierProvider<UsageDataManager> usageDataManagerProvider("usageDataManagerProvider");

} // namespace plyx
