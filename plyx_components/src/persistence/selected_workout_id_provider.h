#pragma once

#include <plyx/state/state.h>

#include <optional>

namespace plyx {

// The workout template the session loading page fetches; none means "build one from the session builder's
// answers". Writers assign it; invalidating the holder clears it.
class SelectedWorkoutId : public state::Notifier<std::optional<qint64>> {
public:
    void set(std::optional<qint64> id) { setState(id); }

protected:
    std::optional<qint64> build(state::Ref&) override { return std::nullopt; }
};

inline const state::NotifierProvider<SelectedWorkoutId>
    selectedWorkoutIdProvider("selectedWorkoutIdProvider");

} // namespace plyx
