#pragma once

#include "endpoints.h"
#include "router.h"

namespace plyx::fixture {

// The endpoints of the first backend client besides the configuration and the events: assessments, stored
// assessment values, dimensions, prescriptions by body segment, single prescribed exercises and the relief
// flows. Their data comes from assessments.json, assessments_dimensions.json, assessment_values.json,
// body_segment_exercises.json and relief_flows.json; posted assessment values are kept in
// BackendState::assessmentValues and answered with the stored ones.
void addFirstClientEndpoints(Router& router, BackendState& state);

} // namespace plyx::fixture
