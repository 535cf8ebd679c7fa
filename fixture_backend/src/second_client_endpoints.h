#pragma once

#include "endpoints.h"
#include "router.h"

namespace plyx::fixture {

// The endpoints of the second client (workouts and the health score). Every answer is the envelope
// {"success": true, "result": ...}; a failure is {"success": false, "error_message": ...}. Data comes
// from equipment.json, template_attributes.json, workout_templates.json, workouts.json, body_flags.json
// and health_score.json.
void addSecondClientEndpoints(Router& router, BackendState& state);

} // namespace plyx::fixture
