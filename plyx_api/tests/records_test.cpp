// Table tests over the backend records: a minimal valid object per record, rows of mutations with what the
// reader must make of them, and the exact writer output.

#include "models/assessment.h"
#include "models/assessment_value_map.h"
#include "models/assessments_dimensions.h"
#include "models/prescribed_exercise.h"
#include "models/relief_response.h"
#include "models/user_assessment_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string_view>

namespace plyx::api {
namespace {

using json::Json;

// What the tests need of one record type, without knowing it.
struct RecordKind {
    // Each function parses its JSON afresh into the record. A reader failure therefore throws out
    // of any of them, which the mutation test relies on.
    std::function<Json(const Json&)> readAndWrite;
    std::function<bool(const Json&, const Json&)> equal;
    // Both hashes are taken from the same record, so a test can require them to be equal.
    std::function<std::pair<size_t, size_t>(const Json&)> hashes; // qHash and std::hash
    std::function<QString(const Json&)> text;
};

// This works for any Record with a static fromJson, toJson, operator==, qHash, a std::hash
// specialization and toString.
template <typename Record> RecordKind kindOf() {
    return {
        [](const Json& j) { return Record::fromJson(j).toJson(); },
        [](const Json& a, const Json& b) { return Record::fromJson(a) == Record::fromJson(b); },
        [](const Json& j) {
            // One record feeds both hash functions, so any difference between them comes from the
            // functions, not the input.
            const Record r = Record::fromJson(j);
            return std::pair(qHash(r), std::hash<Record>{}(r));
        },
        [](const Json& j) { return Record::fromJson(j).toString(); },
    };
}

// The other patch changes only one field. A record that stays equal after it would mean that field
// is left out of equality or hashing.
struct Fixture {
    RecordKind kind;
    const char* input;   // minimal valid object, keys deliberately out of order
    const char* written; // the writer's exact output for it
    const char* other;   // a patch that changes the last field: the record must no longer be equal
};

// Each record's minimal object. The nested ones are reused inside their parents.
#define CUE R"({"label": "Knees out", "exercise_id": 5, "id": 50})"
// Written forms put keys in the writer's fixed order, not the input's. Missing texts and orders
// are filled in, so VALUE gains "assessment_value_image":"" and SERIE gains "order":0.
#define CUE_OUT R"({"id":50,"exercise_id":5,"label":"Knees out"})"
#define VALUE R"({"value": "4", "assessment_id": 1, "description": "Deep", "id": 3})"
#define VALUE_OUT R"({"id":3,"description":"Deep","assessment_id":1,"value":"4","assessment_value_image":""})"
#define SERIE R"({"thumbnail_url": "t.jpg", "description": "Hips", "name": "Mobility", "id": 2})"
#define SERIE_OUT R"({"id":2,"name":"Mobility","order":0,"description":"Hips","thumbnail_url":"t.jpg"})"
// Adjacent string literals join, so CATEGORY contains SERIE verbatim and CATEGORY_OUT contains
// SERIE_OUT.
#define CATEGORY R"({"assessment_series": [)" SERIE R"(], "name": "Lower body", "id": 4})"
#define CATEGORY_OUT R"({"id":4,"name":"Lower body","order":0,"assessment_series":[)" SERIE_OUT "]}"
#define EXERCISE R"({"exercise_cues": [)" CUE R"(], "is_bilateral": false, "name": "Squat", "id": 5})"
#define EXERCISE_OUT                                                                                         \
    R"({"id":5,"name":"Squat","is_bilateral":false,"recommended_duration":0,"exercise_video":"",)"           \
    R"("exercise_image":"","exercise_audio_cue":"","exercise_audio_name":"","exercise_cues":[)" CUE_OUT "]}"

// The map is built on first use as a function-local static. Each key is also the text the record's
// toString must give.
const std::map<std::string, Fixture>& fixtures() {
    static const std::map<std::string, Fixture> all = {
        {"Assessment",
         {kindOf<Assessment>(),
          R"({"is_bilateral": true, "available_assessment_values": [)" VALUE R"(], "description": "d",
              "cues": ["Stand tall"], "assessment_type": "Video-Slider", "label": "Squat", "partner_id": 2,
              "id": 1})",
          R"({"id":1,"partner_id":2,"label":"Squat","assessment_thumbnail":"","assessment_video":"",)"
          R"("assessment_type":"Video-Slider","assessment_series_id":null,"assessment_category_id":null,)"
          R"("cues":["Stand tall"],"description":"d","available_assessment_values":[)" VALUE_OUT R"(],)"
          R"("is_bilateral":true,"assessment_question":"","answering_directions":"","sub_assessment_order":0,)"
          R"("primary_assessment_id":null})",
          R"({"/primary_assessment_id": 1})"}},
        {"AvailableAssessmentValue",
         {kindOf<AvailableAssessmentValue>(), VALUE, VALUE_OUT, R"({"/assessment_value_image": "x.png"})"}},
        {"UserAssessmentValue",
         {kindOf<UserAssessmentValue>(),
          R"({"value": "5", "assessment_id": 4, "partner_id": 3, "plyx_user_id": 2, "user_id": "u", "id": 1})",
          R"({"id":1,"user_id":"u","plyx_user_id":2,"partner_id":3,"assessment_id":4,"value":"5",)"
          R"("left_value":null,"right_value":null})",
          R"({"/right_value": "6"})"}},
        {"AssessmentSerie", {kindOf<AssessmentSerie>(), SERIE, SERIE_OUT, R"({"/thumbnail_url": "u.jpg"})"}},
        {"AssessmentCategory",
         {kindOf<AssessmentCategory>(), CATEGORY, CATEGORY_OUT, R"({"/assessment_series": []})"}},
        {"AssessmentsDimensions",
         {kindOf<AssessmentsDimensions>(),
          R"({"assessment_categories": [)" CATEGORY R"(], "assessment_series": [)" SERIE "]}",
          R"({"assessment_series":[)" SERIE_OUT R"(],"assessment_categories":[)" CATEGORY_OUT "]}",
          R"({"/assessment_categories/0/assessment_series/0/order": 1})"}},
        {"ExerciseCue", {kindOf<ExerciseCue>(), CUE, CUE_OUT, R"({"/label": "Chest up"})"}},
        {"PrescribedExercise",
         {kindOf<PrescribedExercise>(), EXERCISE, EXERCISE_OUT, R"({"/exercise_cues/0/label": "Chest up"})"}},
        {"BodySegmentExercise",
         {kindOf<BodySegmentExercise>(),
          R"({"prescribed_execises": [)" EXERCISE
          R"(], "label": "Knees", "status": "active", "body_segment_id": 8})",
          R"({"body_segment_id":8,"status":"active","label":"Knees","prescribed_execises":[)" EXERCISE_OUT
          "]}",
          R"({"/prescribed_execises": []})"}},
        {"Page",
         {kindOf<Page>(), R"({"id": 3, "type": "Prescription"})", R"({"type":"Prescription","id":3})",
          R"({"/id": 4})"}},
        {"ReliefResponse",
         {kindOf<ReliefResponse>(), R"({"page": {"id": 3, "type": "Prescription"}, "node_id": 7})",
          R"({"node_id":7,"page":{"type":"Prescription","id":3}})", R"({"/page/type": "Infographic"})"}},
    };
    return all;
}

// A patch maps JSON pointers to new values; the text "<absent>" removes the key.
Json patched(const Json& original, const char* patch) {
    // Patches apply to a copy, so the shared fixture input is never changed.
    Json result = original;
    const Json changes = json::parse(patch);
    for (const auto& [pointerText, value] : changes.items()) {
        const Json::json_pointer pointer(pointerText);
        // A value equal to the text "<absent>" removes the key at its pointer instead of being
        // set. Its parent must exist, since at() throws otherwise.
        if (value == "<absent>") {
            result.at(pointer.parent_pointer()).erase(pointer.back());
        } else {
            // Assigning through a pointer replaces the value there. Array pointers such as
            // "/available_assessment_values/1" address an element by index.
            result[pointer] = value;
        }
    }
    return result;
}

TEST(Records, writerGivesEveryKeyInOrderAndTheRecordIsItsFieldsAndItsName) {
    for (const auto& [name, fixture] : fixtures()) {
        SCOPED_TRACE(name);
        const Json input = json::parse(fixture.input);
        // The whole written text is compared as bytes, so key order, filled-in defaults and
        // spacing all count.
        EXPECT_EQ(json::dump(fixture.kind.readAndWrite(input)), QByteArray(fixture.written));
        // Writing and reading again gives the same record.
        EXPECT_TRUE(fixture.kind.equal(input, json::parse(fixture.written)));
        // The input and its written form read as equal records, so they must hash the same by both
        // hash functions.
        EXPECT_EQ(fixture.kind.hashes(input), fixture.kind.hashes(json::parse(fixture.written)));
        EXPECT_EQ(fixture.kind.hashes(input).first, fixture.kind.hashes(input).second);
        // The last field takes part in equality and hashing.
        const Json other = patched(input, fixture.other);
        EXPECT_FALSE(fixture.kind.equal(input, other));
        // The patched last field must change both the equality result and the hash pair.
        EXPECT_NE(fixture.kind.hashes(input), fixture.kind.hashes(other));
        // A record's text is just its type name, the same as its fixture key.
        EXPECT_EQ(fixture.kind.text(input), QString::fromStdString(name));
    }
}

// The `expected` of a row whose whole written text must be the fixture's own: the patch changes nothing.
constexpr const char* kWritesAsTheFixture = "<the fixture's written text>";

struct Mutation {
    const char* name;
    const char* record;
    // The patch uses the same pointer-to-value form as a fixture's other patch, so "<absent>"
    // removes a key here too.
    const char* patch;
    // pointer -> value in the written record; kWritesAsTheFixture; nullptr: the reader must fail
    const char* expected;
};

// The rows show these rules. Ids, orders and durations must be whole JSON integers, so 12.0 fails.
// Texts and booleans must have their JSON kind. Enumeration names must match exactly, including
// case. Null is accepted only where a default exists: texts become "", orders and duration become
// 0, and some ids stay null. Any bad nested item fails the whole record.
const Mutation kMutations[] = {
    // Assessment
    {"id with a fraction", "Assessment", R"({"/id": 12.0})", nullptr},
    {"id as text", "Assessment", R"({"/id": "1"})", nullptr},
    {"id absent", "Assessment", R"({"/id": "<absent>"})", nullptr},
    {"partner id null", "Assessment", R"({"/partner_id": null})", nullptr},
    {"label absent", "Assessment", R"({"/label": "<absent>"})", nullptr},
    {"texts with defaults null", "Assessment",
     R"({"/assessment_thumbnail": null, "/assessment_video": null, "/assessment_question": null,
         "/answering_directions": null})",
     R"({"/assessment_thumbnail": "", "/assessment_video": "", "/assessment_question": "",
         "/answering_directions": ""})"},
    {"texts with defaults given", "Assessment",
     R"({"/assessment_thumbnail": "t.jpg", "/assessment_video": "v.mp4", "/assessment_question": "q",
         "/answering_directions": "a"})",
     R"({"/assessment_thumbnail": "t.jpg", "/assessment_video": "v.mp4", "/assessment_question": "q",
         "/answering_directions": "a"})"},
    {"video of another kind", "Assessment", R"({"/assessment_video": 5})", nullptr},
    {"drop-down", "Assessment", R"({"/assessment_type": "Drop-down"})",
     R"({"/assessment_type": "Drop-down"})"},
    {"multiple choice", "Assessment", R"({"/assessment_type": "Multiple Choice"})",
     R"({"/assessment_type": "Multiple Choice"})"},
    {"discrete slider", "Assessment", R"({"/assessment_type": "Discrete slider"})",
     R"({"/assessment_type": "Discrete slider"})"},
    {"type with a capital after the dash", "Assessment", R"({"/assessment_type": "Drop-Down"})", nullptr},
    {"type in the plural", "Assessment", R"({"/assessment_type": "Multiple Choices"})", nullptr},
    {"type with a capital S", "Assessment", R"({"/assessment_type": "Discrete Slider"})", nullptr},
    {"type null", "Assessment", R"({"/assessment_type": null})", nullptr},
    {"type as its index", "Assessment", R"({"/assessment_type": 1})", nullptr},
    {"series and category ids", "Assessment", R"({"/assessment_series_id": 3, "/assessment_category_id": 4})",
     R"({"/assessment_series_id": 3, "/assessment_category_id": 4})"},
    {"series id with a fraction", "Assessment", R"({"/assessment_series_id": 3.0})", nullptr},
    {"series id null", "Assessment", R"({"/assessment_series_id": null})",
     R"({"/assessment_series_id": null})"},
    {"category id as text", "Assessment", R"({"/assessment_category_id": "4"})", nullptr},
    {"cues empty", "Assessment", R"({"/cues": []})", R"({"/cues": []})"},
    {"cues absent", "Assessment", R"({"/cues": "<absent>"})", nullptr},
    {"a cue that is a number", "Assessment", R"({"/cues": ["a", 1]})", nullptr},
    {"a cue that is null", "Assessment", R"({"/cues": ["a", null]})", nullptr},
    {"description absent", "Assessment", R"({"/description": "<absent>"})", nullptr},
    {"values empty", "Assessment", R"({"/available_assessment_values": []})",
     R"({"/available_assessment_values": []})"},
    {"values absent", "Assessment", R"({"/available_assessment_values": "<absent>"})", nullptr},
    {"a value that is not an object", "Assessment", R"({"/available_assessment_values/1": 5})", nullptr},
    {"one bad value fails the list", "Assessment", R"({"/available_assessment_values/0/value": 12})",
     nullptr},
    {"value id with a fraction", "Assessment", R"({"/available_assessment_values/0/id": 3.5})", nullptr},
    {"value picture null", "Assessment", R"({"/available_assessment_values/0/assessment_value_image": null})",
     R"({"/available_assessment_values/0/assessment_value_image": ""})"},
    {"bilateral as text", "Assessment", R"({"/is_bilateral": "true"})", nullptr},
    {"bilateral as a number", "Assessment", R"({"/is_bilateral": 0})", nullptr},
    {"bilateral absent", "Assessment", R"({"/is_bilateral": "<absent>"})", nullptr},
    {"sub-assessment order null", "Assessment", R"({"/sub_assessment_order": null})",
     R"({"/sub_assessment_order": 0})"},
    {"sub-assessment order given", "Assessment", R"({"/sub_assessment_order": 2})",
     R"({"/sub_assessment_order": 2})"},
    {"sub-assessment order with a fraction", "Assessment", R"({"/sub_assessment_order": 2.5})", nullptr},
    {"primary id", "Assessment", R"({"/primary_assessment_id": 9})", R"({"/primary_assessment_id": 9})"},
    {"primary id as text", "Assessment", R"({"/primary_assessment_id": "9"})", nullptr},
    {"unknown keys are ignored", "Assessment", R"({"/completed": true, "/extra": [1]})", kWritesAsTheFixture},
    // UserAssessmentValue
    {"both sides without a value", "UserAssessmentValue",
     R"({"/value": null, "/left_value": "8", "/right_value": "6"})",
     R"({"/value": null, "/left_value": "8", "/right_value": "6"})"},
    {"user id as a number", "UserAssessmentValue", R"({"/user_id": 7})", nullptr},
    {"backend user number absent", "UserAssessmentValue", R"({"/plyx_user_id": "<absent>"})", nullptr},
    {"assessment id with a fraction", "UserAssessmentValue", R"({"/assessment_id": 4.0})", nullptr},
    {"right value as a number", "UserAssessmentValue", R"({"/right_value": 6})", nullptr},
    // AssessmentSerie
    {"series order null", "AssessmentSerie", R"({"/order": null})", R"({"/order": 0})"},
    {"series order given", "AssessmentSerie", R"({"/order": 3})", R"({"/order": 3})"},
    {"series order with a fraction", "AssessmentSerie", R"({"/order": 2.0})", nullptr},
    {"series thumbnail absent", "AssessmentSerie", R"({"/thumbnail_url": "<absent>"})", nullptr},
    {"series description null", "AssessmentSerie", R"({"/description": null})", nullptr},
    // AssessmentCategory
    {"category order null", "AssessmentCategory", R"({"/order": null})", R"({"/order": 0})"},
    {"category series empty", "AssessmentCategory", R"({"/assessment_series": []})",
     R"({"/assessment_series": []})"},
    {"category series absent", "AssessmentCategory", R"({"/assessment_series": "<absent>"})", nullptr},
    {"one bad series fails the category", "AssessmentCategory", R"({"/assessment_series/0/id": "2"})",
     nullptr},
    // AssessmentsDimensions
    {"dimensions without series", "AssessmentsDimensions", R"({"/assessment_series": "<absent>"})", nullptr},
    {"dimensions with null categories", "AssessmentsDimensions", R"({"/assessment_categories": null})",
     nullptr},
    {"a bad series deep in a category", "AssessmentsDimensions",
     R"({"/assessment_categories/0/assessment_series/0/order": 1.5})", nullptr},
    {"categories given as an object", "AssessmentsDimensions", R"({"/assessment_categories": {}})", nullptr},
    // PrescribedExercise and ExerciseCue
    {"duration and media null", "PrescribedExercise",
     R"({"/recommended_duration": null, "/exercise_video": null, "/exercise_image": null,
         "/exercise_audio_cue": null, "/exercise_audio_name": null})",
     R"({"/recommended_duration": 0, "/exercise_video": "", "/exercise_image": "", "/exercise_audio_cue": "",
         "/exercise_audio_name": ""})"},
    {"duration given", "PrescribedExercise", R"({"/recommended_duration": 30})",
     R"({"/recommended_duration": 30})"},
    {"duration with a fraction", "PrescribedExercise", R"({"/recommended_duration": 30.0})", nullptr},
    {"image as a number", "PrescribedExercise", R"({"/exercise_image": 1})", nullptr},
    {"name absent", "PrescribedExercise", R"({"/name": "<absent>"})", nullptr},
    {"exercise bilateral null", "PrescribedExercise", R"({"/is_bilateral": null})", nullptr},
    {"cues absent on an exercise", "PrescribedExercise", R"({"/exercise_cues": "<absent>"})", nullptr},
    {"one bad cue fails the exercise", "PrescribedExercise", R"({"/exercise_cues/0/label": null})", nullptr},
    {"cue exercise id as text", "ExerciseCue", R"({"/exercise_id": "5"})", nullptr},
    // BodySegmentExercise
    {"segment without exercises", "BodySegmentExercise", R"({"/prescribed_execises": []})",
     R"({"/prescribed_execises": []})"},
    {"exercises under the key spelled with an r", "BodySegmentExercise",
     R"({"/prescribed_exercises": [], "/prescribed_execises": "<absent>"})", nullptr},
    {"segment status absent", "BodySegmentExercise", R"({"/status": "<absent>"})", nullptr},
    {"segment id with a fraction", "BodySegmentExercise", R"({"/body_segment_id": 8.0})", nullptr},
    {"one bad exercise fails the segment", "BodySegmentExercise",
     R"({"/prescribed_execises/0/recommended_duration": "30"})", nullptr},
    // ReliefResponse and Page
    {"no node and no page", "ReliefResponse", R"({"/node_id": null, "/page": null})",
     R"({"/node_id": null, "/page": null})"},
    {"a node without a page key", "ReliefResponse", R"({"/page": "<absent>"})",
     R"({"/node_id": 7, "/page": null})"},
    {"node with a fraction", "ReliefResponse", R"({"/node_id": 7.0})", nullptr},
    {"page of another kind", "ReliefResponse", R"({"/page": "Prescription"})", nullptr},
    {"infographic", "ReliefResponse", R"({"/page/type": "Infographic"})", R"({"/page/type": "Infographic"})"},
    {"assessment page", "ReliefResponse", R"({"/page/type": "Assessment"})",
     R"({"/page/type": "Assessment"})"},
    {"page type in small letters", "ReliefResponse", R"({"/page/type": "assessment"})", nullptr},
    {"page type absent", "ReliefResponse", R"({"/page/type": "<absent>"})", nullptr},
    {"page id as text", "ReliefResponse", R"({"/page/id": "3"})", nullptr},
    {"page id absent", "Page", R"({"/id": "<absent>"})", nullptr},
};

// gtest prints a failing row as "Record: name" instead of its raw pointers.
void PrintTo(const Mutation& m, std::ostream* out) {
    *out << m.record << ": " << m.name;
}

class RecordMutations : public ::testing::TestWithParam<Mutation> {};

// The row's patch is applied to its record's fixture input, and the result is checked in one of
// three ways. A null expectation needs any std::exception. The fixture marker needs the full
// written text. Otherwise each listed pointer must hold its value and other keys are not checked.
TEST_P(RecordMutations, readAsTheRulesSay) {
    const Mutation& m = GetParam();
    const Fixture& fixture = fixtures().at(m.record);
    const Json input = patched(json::parse(fixture.input), m.patch);
    if (m.expected == nullptr) {
        EXPECT_THROW(fixture.kind.readAndWrite(input), std::exception) << input.dump();
        return;
    }
    const Json written = fixture.kind.readAndWrite(input);
    // The marker is compared by content, so any string equal to it selects the whole-text check.
    if (std::string_view(m.expected) == kWritesAsTheFixture) {
        EXPECT_EQ(json::dump(written), QByteArray(fixture.written));
        return;
    }
    const Json expected = json::parse(m.expected);
    for (const auto& [pointer, value] : expected.items()) {
        EXPECT_EQ(written.at(Json::json_pointer(pointer)), value) << pointer;
    }
}

// The record name is prefixed because row names repeat across records, and every non-alphanumeric
// character becomes "_". For example, "Assessment" with "id with a fraction" gives
// "Assessment_id_with_a_fraction".
INSTANTIATE_TEST_SUITE_P(Records, RecordMutations, ::testing::ValuesIn(kMutations), [](const auto& info) {
    std::string name = std::string(info.param.record) + "_" + info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

// A string that names no enumerator throws std::invalid_argument. A value of the wrong JSON kind
// throws json::JsonError.
TEST(Records, enumerationErrorsAreArgumentErrorsAndKindErrorsAreTypeErrors) {
    EXPECT_THROW((void)assessmentTypeFromJson(Json("Drop down"), "t"), std::invalid_argument);
    EXPECT_THROW((void)pageTypeFromJson(Json("infographic"), "t"), std::invalid_argument);
    EXPECT_THROW((void)assessmentTypeFromJson(Json(2), "t"), json::JsonError);
    EXPECT_EQ(assessmentTypeFromJson(Json("Video-Slider"), "t"), AssessmentType::videoSlider);
    // discreteSlider is numbered 3 among the enumerators.
    EXPECT_EQ(static_cast<int>(AssessmentType::discreteSlider), 3);
    EXPECT_EQ(pageTypeFromJson(Json("Infographic"), "t"), PageType::infographic);
}

// A "completed" key in the input is ignored on reading. copyWith sets or clears the flag, and the
// flag counts for equality and qHash.
TEST(Assessment, completedIsSetOnlyByCopyingAndNeverWritten) {
    const Fixture& fixture = fixtures().at("Assessment");
    Json input = json::parse(fixture.input);
    input["completed"] = true;
    const Assessment read = Assessment::fromJson(input);
    EXPECT_FALSE(read.completed);
    const Assessment done = read.copyWith(true);
    EXPECT_TRUE(done.completed);
    EXPECT_NE(done, read);
    EXPECT_NE(qHash(done), qHash(read));
    // Clearing the flag again gives back a record equal to the one read.
    EXPECT_EQ(done.copyWith(false), read);
    EXPECT_EQ(json::dump(done.toJson()), QByteArray(fixture.written));
    // Writing leaves the flag out. The output matches the fixture text byte for byte and has 16
    // keys, the same count as without the flag.
    EXPECT_EQ(done.toJson().size(), 16u);
}

TEST(AssessmentValueMap, writesIdsAsDecimalKeysInFirstSetOrder) {
    AssessmentValueMap values;
    // An empty map is written as an empty object, not as null.
    EXPECT_EQ(json::dump(values.toJson()), QByteArray("{}"));
    values.set(42, QStringLiteral("3"));
    values.set(7, BilateralAnswer{QStringLiteral("8"), QStringLiteral("6")});
    // Setting an id again replaces its answer in place, so 42 stays first even after 7 was added.
    values.set(42, QStringLiteral("4 ü")); // replaces in place
    EXPECT_EQ(json::dump(values.toJson()),
              QByteArray(R"({"42":"4 ü","7":{"left_value":"8","right_value":"6"}})"));

    AssessmentValueMap later;
    later.set(15, QStringLiteral("1"));
    later.set(7, QStringLiteral("9"));
    // Merging overrides answers for ids already present in their existing place and appends new
    // ids at the end. So 7 becomes "9" in second place and 15 comes last.
    values.merge(later);
    EXPECT_EQ(json::dump(values.toJson()), QByteArray(R"({"42":"4 ü","7":"9","15":"1"})"));
    EXPECT_EQ(values.size(), 3);
    // find takes the id as its decimal text key and returns nullptr when no answer is stored for
    // that id.
    ASSERT_NE(values.find(QStringLiteral("15")), nullptr);
    EXPECT_EQ(*values.find(QStringLiteral("15")), AssessmentAnswer(QStringLiteral("1")));
    EXPECT_EQ(values.find(QStringLiteral("16")), nullptr);
}

} // namespace
} // namespace plyx::api
