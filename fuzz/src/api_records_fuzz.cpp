// Every record reader of the first backend client, and its two enumerations: read, write, read again.
//
// Input: a selector byte picking the reader, then a JSON text.

#include "record_round_trip.h"

#include "models/assessment.h"
#include "models/assessments_dimensions.h"
#include "models/prescribed_exercise.h"
#include "models/relief_response.h"
#include "models/user_assessment_value.h"
#include "resources/response_reading.h"

#include <stdexcept>

using namespace plyx;
using namespace plyx::api;

namespace {

// Reads a list of records through resultList and writes it back with records::recordList, so lists
// get the same read, write, read check.
template <class Record> fuzz::RecordCheck listCheck(const char* name) {
    return {name, [](const json::Json& value) { return records::recordList(resultList<Record>(value)); }};
}

const std::vector<fuzz::RecordCheck>& checks() {
    // Built once on first call and reused for every input; the selector byte picks an entry modulo
    // the 16 entries, so byte 17 picks AvailableAssessmentValue.
    static const std::vector<fuzz::RecordCheck> all = {
        fuzz::recordCheck<Assessment>("Assessment"),
        fuzz::recordCheck<AvailableAssessmentValue>("AvailableAssessmentValue"),
        fuzz::recordCheck<AssessmentSerie>("AssessmentSerie"),
        fuzz::recordCheck<AssessmentCategory>("AssessmentCategory"),
        fuzz::recordCheck<AssessmentsDimensions>("AssessmentsDimensions"),
        fuzz::recordCheck<ExerciseCue>("api::ExerciseCue"),
        fuzz::recordCheck<PrescribedExercise>("PrescribedExercise"),
        fuzz::recordCheck<BodySegmentExercise>("BodySegmentExercise"),
        fuzz::recordCheck<Page>("Page"),
        fuzz::recordCheck<ReliefResponse>("ReliefResponse"),
        fuzz::recordCheck<UserAssessmentValue>("UserAssessmentValue"),
        {"AssessmentType",
         [](const json::Json& value) {
             // The enumeration is read, turned back into its text and wrapped as a JSON string, so
             // the round trip compares texts; an unknown text throws std::invalid_argument.
             return json::Json(json::toStdString(assessmentTypeText(assessmentTypeFromJson(value, {}))));
         }},
        {"PageType",
         [](const json::Json& value) {
             // Same read, text, JSON string path as AssessmentType, for the page type.
             return json::Json(json::toStdString(pageTypeText(pageTypeFromJson(value, {}))));
         }},
        listCheck<Assessment>("list of Assessment"),
        listCheck<UserAssessmentValue>("list of UserAssessmentValue"),
        listCheck<BodySegmentExercise>("list of BodySegmentExercise"),
    };
    // Returned by reference; the static vector lives for the whole run.
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An unknown enumeration text is a std::invalid_argument; everything else a json::JsonError.
    return fuzz::runRecordChecks<json::JsonError, std::invalid_argument>(checks(), data, size);
}
