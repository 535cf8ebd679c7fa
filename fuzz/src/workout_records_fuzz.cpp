// Every record reader of the workout and health-score features, and the id reader: read, write, read again.
//
// Input: a selector byte picking the reader, then a JSON text.

#include "record_round_trip.h"

#include "features/health_score/domain/user_body_flag.h"
#include "features/workout/domain/exercise_data.h"
#include "features/workout/domain/iso_date_time.h"
#include "features/workout/domain/workout.h"
#include "features/workout/domain/workout_catalogue.h"
#include "utils/json_string_to_int.h"

using namespace plyx;

namespace {

// A list the way the repositories read one: every element an object the record's reader accepts.
template <class Record> fuzz::RecordCheck listCheck(const char* name) {
    return {name, [](const json::Json& value) {
                json::Json written = json::Json::array();
                for (const json::ObjectReader& element : json::objectList(value, QStringLiteral("result"))) {
                    written.push_back(Record::read(element).toJson());
                }
                return written;
            }};
}

const std::vector<fuzz::RecordCheck>& checks() {
    static const std::vector<fuzz::RecordCheck> all = {
        fuzz::recordCheck<workout::Equipment>("Equipment"),
        fuzz::recordCheck<workout::ExerciseCue>("workout::ExerciseCue"),
        fuzz::recordCheck<workout::ExerciseData>("ExerciseData"),
        fuzz::recordCheck<workout::IsoDateTime>("IsoDateTime"),
        fuzz::recordCheck<workout::WorkoutExercise>("WorkoutExercise"),
        fuzz::recordCheck<workout::WorkoutBlock>("WorkoutBlock"),
        fuzz::recordCheck<workout::WorkoutTemplateBody>("WorkoutTemplateBody"),
        fuzz::recordCheck<workout::Workout>("Workout"),
        fuzz::recordCheck<workout::WorkoutTemplate>("WorkoutTemplate"),
        fuzz::recordCheck<workout::WorkoutCategory>("WorkoutCategory"),
        fuzz::recordCheck<workout::TemplateAttributes>("TemplateAttributes"),
        fuzz::recordCheck<health::UserBodyFlag>("UserBodyFlag"),
        {"JsonStringToInt",
         [](const json::Json& value) { return jsonStringToInt.toJson(jsonStringToInt.fromJson(value)); }},
        listCheck<workout::Equipment>("list of Equipment"),
        listCheck<workout::WorkoutTemplate>("list of WorkoutTemplate"),
        listCheck<health::UserBodyFlag>("list of UserBodyFlag"),
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::runRecordChecks<json::JsonError>(checks(), data, size);
}
