/*
 * Tests the workout, exercise, catalogue, audio-setting, health and assessment records. It checks
 * how fromJson reads each key (required, defaulted or refused, with the error naming the dotted
 * path), how toJson writes every key back in a fixed order, and how equality, qHash, toString and
 * copyWith behave. checkMutations drives the reading rules. Each row sets one JSON pointer in a
 * valid document, with std::nullopt leaving the key out, and expects either that error text or,
 * when the error is empty, the value given. Compile-time checks require list accessors to be const
 * references, and the last test requires ids to reach QML as decimal text.
 */
#include "features/assessments/domain/assessment_info.h"
#include "features/health_score/domain/user_body_flag.h"
#include "features/workout/domain/audio_settings.h"
#include "features/workout/domain/exercise_data.h"
#include "features/workout/domain/workout.h"
#include "features/workout/domain/workout_catalogue.h"
#include "features/workout/domain/workout_question.h"
#include "id_properties.h"

#include "test_helpers.h"

#include <QSet>

#include <gtest/gtest.h>

#include <type_traits>

namespace plyx::workout {
namespace {

using json::Json;
using plyx::api::testing::idProperties;
using testing::checkMutations;
using testing::errorOf;
using testing::Mutation;

// Error for a floating-point number where an integer is wanted. The rows pass whole values such as
// 12.0 to show that even an exact integer stored as a JSON float is refused.
const char* const kBadInt = "expected an integer, got a floating-point number";

// A list type through which the list itself can be changed: one of QList's mutating members is callable.
template <class List>
concept ChangesTheList = requires(List list, typename std::remove_cvref_t<List>::value_type value) {
    // The four requirements are joined by ||, so the concept holds if any one mutation compiles.
    // On a const reference each one fails, because QList's const operator[] yields a const element
    // and append, clear and removeLast are non-const.
    list.append(value);
}
|| requires(List list, typename std::remove_cvref_t<List>::value_type value) {
    list[0] = value;
}
|| requires(List list) {
    list.clear();
}
|| requires(List list) {
    list.removeLast();
};

// What a record's list accessor gives: a view of the stored list that can only be read.
template <class Accessor>
constexpr bool kIsReadOnlyView =
    std::is_lvalue_reference_v<Accessor>&& std::is_const_v<std::remove_reference_t<Accessor>> &&
    !ChangesTheList<Accessor>;

// The tool itself: a plain list and a reference to it are changeable, a const reference is not.
static_assert(ChangesTheList<QList<int>> && ChangesTheList<QStringList&> &&
              !ChangesTheList<const QStringList&>);
// A list returned by value also fails kIsReadOnlyView, since it is not an lvalue reference. A copy
// could be changed but would not be the stored list, so only a const lvalue reference passes.
static_assert(!kIsReadOnlyView<QList<int>&> && kIsReadOnlyView<const QList<int>&>);

// Builds the error text in the form the readers produce: the dotted key path, a colon, then the
// message. For example, at("id", kBadInt) gives "id: expected an integer, got a floating-point
// number".
std::string at(const std::string& path, const std::string& what) {
    return path + ": " + what;
}

// --- Workout, template body, block, exercise ---------------------------------------------------------

Json minimalWorkout() {
    // The document mixes the forms the reader accepts. The first exercise has exercise_id as the
    // string "42" and no block_name, and the second has the number 43 and a block name. created_at
    // is in UTC and updated_at carries a +02:00 offset with milliseconds.
    return Json::parse(R"({
        "id": 9,
        "workout_template_body": {
            "workout_name": "Legs",
            "workout_blocks": [{
                "exercises": [
                    {"reps": 10, "rest": 15, "sets": 2, "duration": 40, "is_amrap": false, "is_timed": true,
                     "exercise_id": "42", "exercise_type": "reps", "exercise_data": {}},
                    {"reps": 8, "rest": 0, "sets": 1, "duration": 30, "is_amrap": true, "is_timed": false,
                     "exercise_id": 43, "exercise_type": "amrap", "exercise_data": {}, "block_name": "Main"}
                ],
                "block_name": "Main",
                "number_of_repetitions": 2
            }],
            "workout_duration": 20,
            "workout_modality": "Strength",
            "workout_description": "Two rounds",
            "workout_area_of_body": "Lower Body"
        },
        "partner_id": 3,
        "created_at": "2024-05-01T09:15:00Z",
        "updated_at": "2024-05-01T09:45:30.250+02:00"
    })");
}

TEST(WorkoutRecordsTest, ReadingRules) {
    // Messages name places with dots and [index], while the mutation rows use JSON Pointer
    // slashes. Each place is therefore kept in both forms: body, block and exercise for messages,
    // and b and x for pointers.
    const std::string body = "workout_template_body";
    const std::string block = body + ".workout_blocks[0]";
    const std::string exercise = block + ".exercises[0]";
    const std::string b = "/workout_template_body";
    const std::string x = b + "/workout_blocks/0/exercises/0";
    // workout_blocks may be empty but not null. required_equipment_labels, a block's exercises and
    // block_description take null as empty. Pointers ending in /1 add an element past the stored
    // ones, and a wrong kind there fails with [1] in the path. exercise_id goes through
    // jsonStringToInt, so 10.0 reads as "10", " 0x2A " as "42" and "abc" as "0" without an error.
    // An exercise's block_name may be null but not a number.
    checkMutations<Workout>(
        minimalWorkout(),
        {
            // required keys
            {"/id", std::nullopt, at("id", "required value is missing")},
            {"/id", nullptr, at("id", "required value is missing")},
            {"/id", 12.0, at("id", kBadInt)},
            {"/id", "9", at("id", "expected an integer, got a string")},
            {"/partner_id", 3.5, at("partner_id", kBadInt)},
            {b, std::nullopt, at(body, "required value is missing")},
            {b, Json::array(), at(body, "expected an object, got an array")},
            {"/created_at", std::nullopt, at("created_at", "required value is missing")},
            {"/created_at", "yesterday", at("created_at", "not an ISO 8601 date and time")},
            {"/updated_at", "2024-13-01T00:00:00Z", at("updated_at", "not an ISO 8601 date and time")},
            {"/created_at", 1714554900, at("created_at", "expected a string, got an integer")},
            // template body
            {b + "/workout_name", std::nullopt, at(body + ".workout_name", "required value is missing")},
            {b + "/workout_blocks", nullptr, at(body + ".workout_blocks", "required value is missing")},
            {b + "/workout_blocks", Json::array(), "", Json::array()},
            {b + "/workout_blocks/1", 5,
             at(body + ".workout_blocks[1]", "expected an object, got an integer")},
            {b + "/workout_duration", 20.0, at(body + ".workout_duration", kBadInt)},
            {b + "/workout_modality", nullptr, at(body + ".workout_modality", "required value is missing")},
            {b + "/workout_description", false,
             at(body + ".workout_description", "expected a string, got a boolean")},
            {b + "/workout_area_of_body", std::nullopt,
             at(body + ".workout_area_of_body", "required value is missing")},
            {b + "/required_equipment_labels", nullptr, "", Json::array()},
            {b + "/required_equipment_labels", Json::array({"Mat"}), "", Json::array({"Mat"})},
            {b + "/required_equipment_labels", Json::array({"Mat", 3}),
             at(body + ".required_equipment_labels[1]", "expected a string, got an integer")},
            // block
            {b + "/workout_blocks/0/exercises", nullptr, "", Json::array()},
            {b + "/workout_blocks/0/block_name", std::nullopt,
             at(block + ".block_name", "required value is missing")},
            {b + "/workout_blocks/0/number_of_repetitions", 2.0,
             at(block + ".number_of_repetitions", kBadInt)},
            {b + "/workout_blocks/0/block_description", nullptr, "", ""},
            {b + "/workout_blocks/0/block_description", "Easy", "", "Easy"},
            {b + "/workout_blocks/0/exercises/1", "squat",
             at(block + ".exercises[1]", "expected an object, got a string")},
            {b + "/workout_blocks/0/exercises/1/reps", 10.0, at(block + ".exercises[1].reps", kBadInt)},
            // exercise
            {x + "/reps", 10.0, at(exercise + ".reps", kBadInt)},
            {x + "/rest", std::nullopt, at(exercise + ".rest", "required value is missing")},
            {x + "/sets", nullptr, at(exercise + ".sets", "required value is missing")},
            {x + "/duration", "40", at(exercise + ".duration", "expected an integer, got a string")},
            {x + "/is_amrap", 0, at(exercise + ".is_amrap", "expected a boolean, got an integer")},
            {x + "/is_timed", nullptr, at(exercise + ".is_timed", "required value is missing")},
            {x + "/exercise_id", std::nullopt, at(exercise + ".exercise_id", "required value is missing")},
            {x + "/exercise_id", nullptr, at(exercise + ".exercise_id", "required value is missing")},
            {x + "/exercise_id", true,
             at(exercise + ".exercise_id", "expected a number or a string, got a boolean")},
            {x + "/exercise_id", 10.0, "", "10"},
            {x + "/exercise_id", " 0x2A ", "", "42"},
            {x + "/exercise_id", "abc", "", "0"},
            {x + "/exercise_type", std::nullopt,
             at(exercise + ".exercise_type", "required value is missing")},
            {x + "/exercise_data", std::nullopt,
             at(exercise + ".exercise_data", "required value is missing")},
            {x + "/exercise_data", "squat",
             at(exercise + ".exercise_data", "expected an object, got a string")},
            {x + "/exercise_data/name", 5,
             at(exercise + ".exercise_data.name", "expected a string, got an integer")},
            {x + "/block_name", nullptr, "", nullptr},
            {x + "/block_name", 7, at(exercise + ".block_name", "expected a string, got an integer")},
        });
}

TEST(WorkoutRecordsTest, WritesEveryKeyInOrder) {
    // Reading the minimal document must succeed before anything is written, so this also proves
    // minimalWorkout is valid as it stands.
    const Workout workout = Workout::fromJson(minimalWorkout());
    // ExerciseData written from an empty object: every field at its default, in the order the
    // writer emits them. Both exercises share it because both had "exercise_data": {}.
    const std::string exerciseData =
        R"({"id":0,"name":"","is_bilateral":false,"tags":[],"recommended_duration":0,"exercise_video_url":"",)"
        R"("exercise_image_url":"","exercise_equipment":[],"exercise_cues":[],"exercise_audio_cue_url":"",)"
        R"("exercise_audio_name_url":""})";
    // Keys missing from the input are written too: block_name as null, block_description as "" and
    // required_equipment_labels as []. The number 43 comes back as the text "43". updated_at
    // 09:45:30.250+02:00, minus two hours, becomes 07:45:30.250Z. created_at gains .000.
    EXPECT_EQ(
        workout.toJson().dump(),
        R"({"id":9,"workout_template_body":{"workout_name":"Legs","workout_blocks":[{"exercises":[)"
        R"({"reps":10,"rest":15,"sets":2,"duration":40,"is_amrap":false,"is_timed":true,"exercise_id":"42",)"
        R"("exercise_type":"reps","exercise_data":)" +
            exerciseData +
            R"(,"block_name":null},)"
            R"({"reps":8,"rest":0,"sets":1,"duration":30,"is_amrap":true,"is_timed":false,"exercise_id":"43",)"
            R"("exercise_type":"amrap","exercise_data":)" +
            exerciseData +
            R"(,"block_name":"Main"}],)"
            R"("block_name":"Main","number_of_repetitions":2,"block_description":""}],"workout_duration":20,)"
            R"("workout_modality":"Strength","workout_description":"Two rounds","workout_area_of_body":"Lower Body",)"
            R"("required_equipment_labels":[]},"partner_id":3,"created_at":"2024-05-01T09:15:00.000Z",)"
            R"("updated_at":"2024-05-01T07:45:30.250Z"})");
    // What was written reads back as the same record.
    EXPECT_EQ(Workout::fromJson(workout.toJson()), workout);
}

TEST(WorkoutRecordsTest, EqualityHashAndText) {
    const Workout a = Workout::fromJson(minimalWorkout());
    const Workout b = Workout::fromJson(minimalWorkout());
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    Json changed = minimalWorkout();
    // Only the reps of the second exercise, three levels down, is changed, so c differs from a in
    // one nested field.
    changed["workout_template_body"]["workout_blocks"][0]["exercises"][1]["reps"] = 9;
    const Workout c = Workout::fromJson(changed);
    EXPECT_NE(a, c);
    // The hashes differ for this one nested change, so the exercise's reps reaches the outer
    // record's hash.
    EXPECT_NE(qHash(a), qHash(c));
    // a and b are equal and hash alike, so the set holds two of the three records.
    EXPECT_EQ(QSet<Workout>({a, b, c}).size(), 2);

    // Fields is filled in declaration order: exercises, block name, repetitions, description. The
    // empty QString prints as nothing after its colon.
    const WorkoutBlock block(WorkoutBlock::Fields{{}, QStringLiteral("Warm Up"), 2, QString()});
    EXPECT_EQ(
        block.toString(),
        "WorkoutBlock(workoutExercises: [], blockName: Warm Up, numberOfRepetitions: 2, blockDescription: )");

    // exerciseId prints as 42 although it was read from the string "42", and the absent blockName
    // prints as null.
    const WorkoutExercise& exercise = a.workoutTemplateBody().workoutBlocks()[0].workoutExercises()[0];
    EXPECT_EQ(
        exercise.toString(),
        "WorkoutExercise(reps: 10, rest: 15, sets: 2, duration: 40, isAmrap: false, isTimed: true, "
        "exerciseId: 42, exerciseType: reps, exerciseData: ExerciseData(id: 0, name: , isBilateral: false, "
        "tags: [], recommendedDuration: 0, exerciseVideoUrl: , exerciseImageUrl: , exerciseEquipment: [], "
        "exerciseCues: [], exerciseAudioCueUrl: , exerciseAudioNameUrl: ), blockName: null)");

    // Built from Fields rather than JSON. updatedAt carries a single microsecond, to show how
    // toString writes a fraction finer than milliseconds.
    const Workout empty(Workout::Fields{
        1,
        WorkoutTemplateBody(WorkoutTemplateBody::Fields{QStringLiteral("W"),
                                                        {},
                                                        5,
                                                        QStringLiteral("M"),
                                                        QStringLiteral("D"),
                                                        QStringLiteral("A"),
                                                        {QStringLiteral("Mat"), QStringLiteral("Band")}}),
        2, IsoDateTime::parse(QStringLiteral("2024-05-01T09:15:00Z")),
        IsoDateTime::parse(QStringLiteral("2024-05-01T09:15:00.000001Z"))});
    // toString puts a space between date and time, where toIso8601 uses T. It shows three fraction
    // digits for a whole second and six for .000001.
    EXPECT_EQ(empty.toString(),
              "Workout(id: 1, workoutTemplateBody: WorkoutTemplateBody(workoutName: W, workoutBlocks: [], "
              "workoutDuration: 5, workoutModality: M, workoutDescription: D, workoutAreaOfBody: A, "
              "requiredEquipmentLabels: [Mat, Band]), partnerId: 2, createdAt: 2024-05-01 09:15:00.000Z, "
              "updatedAt: 2024-05-01 09:15:00.000001Z)");
}

TEST(WorkoutRecordsTest, CopyWithChangesOnlyTheNamedFields) {
    const Workout workout = Workout::fromJson(minimalWorkout());
    const WorkoutExercise original = workout.workoutTemplateBody().workoutBlocks()[0].workoutExercises()[0];
    // copyWith takes designated initializers, and a field left out keeps the original's value, so
    // original itself is unchanged by the call.
    const WorkoutExercise named = original.copyWith({.blockName = QStringLiteral("Warm Up")});
    EXPECT_EQ(named.blockName(), QStringLiteral("Warm Up"));
    EXPECT_EQ(original.blockName(), std::nullopt);
    // Giving an empty optional explicitly clears blockName back to none. Leaving .blockName out
    // would instead keep "Warm Up", so the parameter tells "not given" apart from "given as
    // empty".
    EXPECT_EQ(named.copyWith({.blockName = std::optional<QString>()}), original);
    EXPECT_EQ(original.copyWith({}), original);
    // Several fields in one call; the designators must follow declaration order, which puts reps
    // before isTimed.
    const WorkoutExercise more = original.copyWith({.reps = 12, .isTimed = false});
    EXPECT_EQ(more.reps(), 12);
    EXPECT_FALSE(more.isTimed());
    // Setting both fields back to their original values gives a record equal to the original, so
    // copyWith leaves no other trace.
    EXPECT_EQ(more.copyWith({.reps = 10, .isTimed = true}), original);
}

TEST(WorkoutRecordsTest, ListFieldsAreReadOnlyViews) {
    // Changing a list through a record does not compile.
    static_assert(kIsReadOnlyView<decltype(WorkoutTemplateBody().workoutBlocks())>);
    static_assert(kIsReadOnlyView<decltype(WorkoutBlock().workoutExercises())>);
    static_assert(kIsReadOnlyView<decltype(WorkoutTemplateBody().requiredEquipmentLabels())>);
    static_assert(kIsReadOnlyView<decltype(ExerciseData().exerciseCues())>);
    // The same requirement holds for catalogue and question records outside the workout tree.
    static_assert(kIsReadOnlyView<decltype(WorkoutCategory().workoutTemplates())>);
    static_assert(kIsReadOnlyView<decltype(WorkoutQuestion().answers())>);
    // The view shows the stored list.
    const Workout workout = Workout::fromJson(minimalWorkout());
    // The view is the stored list, so its size is the single block in minimalWorkout.
    EXPECT_EQ(workout.workoutTemplateBody().workoutBlocks().size(), 1);
}

// --- ISO dates -----------------------------------------------------------------------------------------

TEST(IsoDateTimeTest, ParsesAndWrites) {
    struct Row {
        const char* text;
        // A null written means parse must throw the format error; otherwise the text must parse
        // and write back as exactly that text.
        const char* written; // nullptr: a format error
    };
    // Lower-case z counts as UTC. A seventh fraction digit is cut, not rounded: .1234567 gives
    // .123456. Offsets are folded into UTC, so 00:30 at -01:30 is 02:00Z and 08:30 at -05:30 is
    // 14:00Z. The comma fraction, the basic form without separators and a space for T are all
    // accepted. Refused are 24:00, offset minutes of 60 or 75, a trailing space, a dot with no
    // digits and 30 February.
    const std::vector<Row> rows = {
        {"2024-03-01T08:30:00Z", "2024-03-01T08:30:00.000Z"},
        {"2024-03-01T08:30:00.5z", "2024-03-01T08:30:00.500Z"},
        {"2024-03-01T08:30:00.123456+02:00", "2024-03-01T06:30:00.123456Z"},
        {"2024-03-01T08:30:00.1234567Z", "2024-03-01T08:30:00.123456Z"},
        {"2024-03-01T00:30:00-0130", "2024-03-01T02:00:00.000Z"},
        {"2024-03-01 08:30Z", "2024-03-01T08:30:00.000Z"},
        {"20240301T083000Z", "2024-03-01T08:30:00.000Z"},
        {"2024-03-01T08:30:00", "2024-03-01T08:30:00.000"}, // local time, written without a zone
        {"2024-03-01", "2024-03-01T00:00:00.000"},
        {"", nullptr},
        {"yesterday", nullptr},
        {"2024-02-30T00:00:00Z", nullptr},
        {"2024-03-01T25:00:00Z", nullptr},
        {"2024-03-01T08:30:00+02:75", nullptr},
        {"2024-03-01T08:30:00 UTC", nullptr},
        {"2024-03-01T08:30:00,25-05:30", "2024-03-01T14:00:00.250Z"},
        {"2024-03-01T08:30:00.Z", nullptr},
        {"2024-03-01T08:30:00Z ", nullptr},
        {"2024-03-01T08:30:00+02:60", nullptr},
        {"2024-03-01T24:00:00Z", nullptr},
        {"\u0662\u0660\u0662\u0664-03-01T08:30:00Z", nullptr}, // digits, but not ASCII ones
        {"2024-03-01T08:30:00.\u0661Z", nullptr},
        // Far dates are kept while a count of microseconds holds them, and refused beyond.
        {"+200000-01-01T00:00:00Z", "+200000-01-01T00:00:00.000Z"},
        {"-200000-01-01T00:00:00Z", "-200000-01-01T00:00:00.000Z"},
        {"-30202404-01T08:3000.1236", nullptr},
        {"+999999-12-31T23:59:59.999999Z", nullptr},
        {"-999999-01-01", nullptr},
    };
    for (const Row& row : rows) {
        // The text tags any failure, so the failing row is visible inside the loop.
        SCOPED_TRACE(row.text);
        if (row.written == nullptr) {
            // Only the two-argument parse names a key, and that name, "at", prefixes the message;
            // the accepted rows use the one-argument form.
            EXPECT_EQ(
                errorOf([&] { (void)IsoDateTime::parse(QString::fromUtf8(row.text), QStringLiteral("at")); }),
                "at: not an ISO 8601 date and time");
        } else {
            EXPECT_EQ(IsoDateTime::parse(QString::fromUtf8(row.text)).toIso8601(),
                      QString::fromUtf8(row.written));
        }
    }
    // The zone decides isUtc: a Z suffix gives a UTC value, and no suffix gives local time.
    const IsoDateTime utc = IsoDateTime::parse(QStringLiteral("2024-03-01T08:30:00Z"));
    const IsoDateTime local = IsoDateTime::parse(QStringLiteral("2024-03-01T08:30:00"));
    EXPECT_TRUE(utc.isUtc());
    EXPECT_FALSE(local.isUtc());
    EXPECT_EQ(utc.toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 30), Qt::UTC));
    // toDateTime carries the zone kind across, LocalTime for local. So toUTC on the local value
    // and a reparse of its ISO text give a Z-suffixed value for the same instant.
    EXPECT_EQ(local.toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 30), Qt::LocalTime));
    // The same instant in UTC and in local time are different values.
    EXPECT_NE(IsoDateTime::parse(local.toDateTime().toUTC().toString(Qt::ISODate)), local);
}

// --- Exercise records ------------------------------------------------------------------------------------

Json fullExercise() {
    // Every key is present, and the two cues' updated_at differ by one millisecond. This lets the
    // round trip and the equality checks below see both the .000 and the .001 forms.
    return Json::parse(R"({
        "id": 101, "name": "Squat", "is_bilateral": true, "tags": ["legs", "strength"],
        "recommended_duration": 40, "exercise_video_url": "http://m/squat.mp4",
        "exercise_image_url": "http://m/squat.jpg",
        "exercise_equipment": [{"id": 1, "label": "Mat"}, {"id": 2, "label": "Dumbbells"}],
        "exercise_cues": [
            {"id": 1, "exercise_id": 7, "label": "Keep your back straight",
             "created_at": "2024-02-01T08:00:00Z", "updated_at": "2024-02-03T10:30:00Z"},
            {"id": 2, "exercise_id": 7, "label": "Breathe out",
             "created_at": "2024-02-01T08:00:00Z", "updated_at": "2024-02-03T10:30:00.001Z"}
        ],
        "exercise_audio_cue_url": "http://m/cue_tip.mp3", "exercise_audio_name_url": "http://m/cue_name.mp3"
    })");
}

TEST(ExerciseRecordsTest, ReadingRules) {
    // ExerciseData is lenient where Workout is strict: missing or null keys take 0, "", false or
    // []. A present value of the wrong kind is still an error, as is a null element inside tags.
    // Equipment and cues inside it require their own keys.
    checkMutations<ExerciseData>(
        fullExercise(),
        {
            {"/id", nullptr, "", 0},
            {"/id", 101.0, at("id", kBadInt)},
            {"/name", std::nullopt, "", ""},
            {"/name", 5, at("name", "expected a string, got an integer")},
            {"/is_bilateral", nullptr, "", false},
            {"/is_bilateral", "true", at("is_bilateral", "expected a boolean, got a string")},
            {"/tags", nullptr, "", Json::array()},
            {"/tags", "legs", at("tags", "expected an array, got a string")},
            {"/tags/1", nullptr, at("tags[1]", "expected a string, got null")},
            {"/recommended_duration", std::nullopt, "", 0},
            {"/recommended_duration", 30.5, at("recommended_duration", kBadInt)},
            {"/exercise_video_url", nullptr, "", ""},
            {"/exercise_image_url", std::nullopt, "", ""},
            {"/exercise_audio_cue_url", nullptr, "", ""},
            {"/exercise_audio_name_url", 1,
             at("exercise_audio_name_url", "expected a string, got an integer")},
            {"/exercise_equipment", nullptr, "", Json::array()},
            {"/exercise_equipment/1/label", std::nullopt,
             at("exercise_equipment[1].label", "required value is missing")},
            {"/exercise_equipment/0/id", 1.0, at("exercise_equipment[0].id", kBadInt)},
            {"/exercise_equipment/1", nullptr, at("exercise_equipment[1]", "expected an object, got null")},
            {"/exercise_cues", std::nullopt, "", Json::array()},
            {"/exercise_cues/0/exercise_id", "7",
             at("exercise_cues[0].exercise_id", "expected an integer, got a string")},
            {"/exercise_cues/1/id", nullptr, at("exercise_cues[1].id", "required value is missing")},
            {"/exercise_cues/1/label", std::nullopt,
             at("exercise_cues[1].label", "required value is missing")},
            {"/exercise_cues/1/created_at", std::nullopt,
             at("exercise_cues[1].created_at", "required value is missing")},
            {"/exercise_cues/1/updated_at", "soon",
             at("exercise_cues[1].updated_at", "not an ISO 8601 date and time")},
        });
    // Reading an empty object equals a default-constructed record, so the reading defaults and the
    // construction defaults agree.
    const ExerciseData defaults = ExerciseData::fromJson(Json::object());
    EXPECT_EQ(defaults, ExerciseData());
}

TEST(ExerciseRecordsTest, WritesTextAndCueLabels) {
    const ExerciseData exercise = ExerciseData::fromJson(fullExercise());
    // Cue dates read without a fraction are written with .000, while the second cue keeps its
    // .001.
    EXPECT_EQ(
        exercise.toJson().dump(),
        R"({"id":101,"name":"Squat","is_bilateral":true,"tags":["legs","strength"],"recommended_duration":40,)"
        R"("exercise_video_url":"http://m/squat.mp4","exercise_image_url":"http://m/squat.jpg",)"
        R"("exercise_equipment":[{"id":1,"label":"Mat"},{"id":2,"label":"Dumbbells"}],)"
        R"("exercise_cues":[{"id":1,"exercise_id":7,"label":"Keep your back straight",)"
        R"("created_at":"2024-02-01T08:00:00.000Z","updated_at":"2024-02-03T10:30:00.000Z"},)"
        R"({"id":2,"exercise_id":7,"label":"Breathe out","created_at":"2024-02-01T08:00:00.000Z",)"
        R"("updated_at":"2024-02-03T10:30:00.001Z"}],"exercise_audio_cue_url":"http://m/cue_tip.mp3",)"
        R"("exercise_audio_name_url":"http://m/cue_name.mp3"})");
    // What was written reads back as an equal record, nested equipment and cues included.
    EXPECT_EQ(ExerciseData::fromJson(exercise.toJson()), exercise);
    // A nested element prints on its own, without the enclosing exercise.
    EXPECT_EQ(exercise.exerciseEquipment()[1].toString(), "Equipment(id: 2, label: Dumbbells)");
    EXPECT_EQ(exercise.exerciseCues()[1].toString(),
              "ExerciseCue(id: 2, exerciseId: 7, label: Breathe out, createdAt: 2024-02-01 08:00:00.000Z, "
              "updatedAt: 2024-02-03 10:30:00.001Z)");

    // The labels are a new list at each read, so changing them cannot reach the record; the cues themselves
    // are a read-only view.
    static_assert(std::is_same_v<decltype(exercise.getExerciseCues()), QStringList>);
    static_assert(kIsReadOnlyView<decltype(exercise.exerciseCues())>);
    // The labels come out in cue order, and a record with no cues gives an empty list.
    EXPECT_EQ(exercise.getExerciseCues(), QStringList({"Keep your back straight", "Breathe out"}));
    EXPECT_TRUE(ExerciseData().getExerciseCues().isEmpty());

    Json otherCue = fullExercise();
    // Only one millisecond in a nested cue's updated_at differs from fullExercise.
    otherCue["exercise_cues"][1]["updated_at"] = "2024-02-03T10:30:00.002Z";
    EXPECT_NE(ExerciseData::fromJson(otherCue), exercise);
    // That single millisecond changes both equality and the hash, so nested dates count at
    // millisecond precision.
    EXPECT_NE(qHash(ExerciseData::fromJson(otherCue)), qHash(exercise));
}

// --- Catalogue, builder and health records ---------------------------------------------------------------

TEST(CatalogueRecordsTest, TemplateReadingRules) {
    // Only five keys are given. link_to_image, area_of_body, description, equipment_needed and
    // tags are optional and written back as "" or [].
    const Json minimal = Json::parse(R"({"id": 7, "name": "Legs", "num_exercises": 4, "modality": "Strength",
                                         "duration": 20})");
    // equipment_needed holds integers, so the string "4" inside it is refused, although
    // exercise_id in a workout accepts text.
    checkMutations<WorkoutTemplate>(
        minimal,
        {
            {"/id", std::nullopt, at("id", "required value is missing")},
            {"/name", nullptr, at("name", "required value is missing")},
            {"/num_exercises", 4.0, at("num_exercises", kBadInt)},
            {"/modality", 1, at("modality", "expected a string, got an integer")},
            {"/duration", 20.0, at("duration", kBadInt)},
            {"/link_to_image", nullptr, "", ""},
            {"/area_of_body", nullptr, "", ""},
            {"/description", nullptr, "", ""},
            {"/equipment_needed", nullptr, "", Json::array()},
            {"/equipment_needed", Json::array({3, 4}), "", Json::array({3, 4})},
            {"/equipment_needed", Json::array({3, "4"}),
             at("equipment_needed[1]", "expected an integer, got a string")},
            {"/tags", Json::array({"recommended", 1}), at("tags[1]", "expected a string, got an integer")},
        });
    // toJson writes keys in the record's own order, not the input's: link_to_image comes between
    // num_exercises and modality.
    EXPECT_EQ(
        WorkoutTemplate::fromJson(minimal).toJson().dump(),
        R"({"id":7,"name":"Legs","num_exercises":4,"link_to_image":"","modality":"Strength","duration":20,)"
        R"("area_of_body":"","equipment_needed":[],"tags":[],"description":""})");
    EXPECT_EQ(WorkoutTemplate::fromJson(minimal).toString(),
              "WorkoutTemplate(id: 7, name: Legs, numExercises: 4, linkToImage: , modality: Strength, "
              "duration: 20, "
              "areaOfBody: , equipmentNeeded: [], tags: [], description: )");
}

TEST(CatalogueRecordsTest, CategoryAndAttributes) {
    const Json category = Json::parse(R"({"name": "Strength", "tags": ["strength"],
        "workout_templates": [{"id": 7, "name": "Legs", "num_exercises": 4, "modality": "Strength", "duration": 20,
                               "tags": ["strength"]}]})");
    // Only name is required here; tags and workout_templates take null as empty. Errors in a
    // template carry the workout_templates[i] prefix.
    checkMutations<WorkoutCategory>(
        category,
        {
            {"/name", std::nullopt, at("name", "required value is missing")},
            {"/tags", nullptr, "", Json::array()},
            {"/workout_templates", nullptr, "", Json::array()},
            {"/workout_templates/0/duration", 20.0, at("workout_templates[0].duration", kBadInt)},
            {"/workout_templates/1", "Legs", at("workout_templates[1]", "expected an object, got a string")},
        });
    const WorkoutCategory bare = WorkoutCategory::fromJson(Json::parse(R"({"name": "Strength"})"));
    EXPECT_EQ(bare.toString(), "WorkoutCategory(name: Strength, tags: [], workoutTemplates: [])");
    const WorkoutCategory full = WorkoutCategory::fromJson(category);
    // Filling bare from full's accessors gives a record equal to full, and bare itself stays
    // without templates.
    const WorkoutCategory filled =
        bare.copyWith({.tags = full.tags(), .workoutTemplates = full.workoutTemplates()});
    EXPECT_EQ(filled, full);
    EXPECT_TRUE(bare.workoutTemplates().isEmpty());
    EXPECT_EQ(
        full.toJson().dump(),
        R"({"name":"Strength","tags":["strength"],"workout_templates":[{"id":7,"name":"Legs","num_exercises":4,)"
        R"("link_to_image":"","modality":"Strength","duration":20,"area_of_body":"","equipment_needed":[],)"
        R"("tags":["strength"],"description":""}]})");

    // Keys are capitalised exactly as they appear in this document, and all three are required; an
    // empty array is accepted.
    const Json attributes = Json::parse(R"({"Modality": ["Strength", "Mobility"], "Duration": [20, 5, 10],
                                            "Area_of_body": ["Core", "Full Body"]})");
    checkMutations<TemplateAttributes>(
        attributes, {
                        {"/Modality", nullptr, at("Modality", "required value is missing")},
                        {"/Duration", std::nullopt, at("Duration", "required value is missing")},
                        {"/Duration/1", 5.0, at("Duration[1]", kBadInt)},
                        {"/Area_of_body", "Core", at("Area_of_body", "expected an array, got a string")},
                        {"/Modality", Json::array(), "", Json::array()},
                    });
    const Json lowerCase =
        Json::parse(R"({"modality": ["Strength"], "duration": [20], "area_of_body": ["Core"]})");
    // Keys match case-sensitively, so every key of the lower-case form counts as missing. Yet only
    // Modality is reported.
    EXPECT_EQ(errorOf([&] { (void)TemplateAttributes::fromJson(lowerCase); }),
              "Modality: required value is missing");
    const TemplateAttributes read = TemplateAttributes::fromJson(attributes);
    // Duration keeps its order 20, 5, 10, so the lists are written back unsorted.
    EXPECT_EQ(
        read.toJson().dump(),
        R"({"Modality":["Strength","Mobility"],"Duration":[20,5,10],"Area_of_body":["Core","Full Body"]})");
    EXPECT_EQ(read.toString(), "TemplateAttributes(modality: [Strength, Mobility], duration: [20, 5, 10], "
                               "areaOfBody: [Core, Full Body])");
}

TEST(CatalogueRecordsTest, QuestionsAndAnswers) {
    // QuestionAnswer::Fields order: id, questionId, description, value, selected.
    const QuestionAnswer answer(
        QuestionAnswer::Fields{2, 1, QStringLiteral("Dumbbells"), QStringLiteral("Dumbbells"), false});
    const WorkoutQuestion question(WorkoutQuestion::Fields{1,
                                                           QStringLiteral("What equipment do you have?"),
                                                           {answer},
                                                           false,
                                                           true,
                                                           QStringLiteral("Equipment"),
                                                           QStringLiteral("icons/weight.svg"),
                                                           QString()});
    // The empty answersSelected is written as "" rather than left out.
    EXPECT_EQ(
        question.toJson().dump(),
        R"({"id":1,"question":"What equipment do you have?","answers":[{"id":2,"question_id":1,)"
        R"("description":"Dumbbells","value":"Dumbbells","selected":false}],"expanded":false,)"
        R"("multiple_choice":true,"type":"Equipment","icon":"icons/weight.svg","answers_selected":""})");
    EXPECT_EQ(question.toString(),
              "WorkoutQuestion(id: 1, question: What equipment do you have?, answers: [QuestionAnswer(id: 2, "
              "questionId: 1, description: Dumbbells, value: Dumbbells, selected: false)], expanded: false, "
              "multipleChoice: true, type: Equipment, icon: icons/weight.svg, answersSelected: )");

    // Flipping selected on a copy leaves answer unchanged, and flipping it back gives an equal
    // record.
    const QuestionAnswer chosen = answer.copyWith({.selected = true});
    EXPECT_TRUE(chosen.selected());
    EXPECT_FALSE(answer.selected());
    EXPECT_EQ(chosen.copyWith({.selected = false}), answer);
    // Both fields are replaced in one call. The check on question.answers() shows the original
    // question keeps its own list.
    const WorkoutQuestion answered = question.copyWith(
        {.answers = QList<QuestionAnswer>{chosen}, .answersSelected = QStringLiteral("Dumbbells")});
    EXPECT_EQ(answered.answersSelected(), QStringLiteral("Dumbbells"));
    EXPECT_EQ(answered.answers(), QList<QuestionAnswer>{chosen});
    EXPECT_EQ(question.answers(), QList<QuestionAnswer>{answer});
    EXPECT_NE(qHash(answered), qHash(question));
    // Setting both fields back restores a record equal to the original question.
    EXPECT_EQ(answered.copyWith({.answers = QList<QuestionAnswer>{answer}, .answersSelected = QString()}),
              question);
}

TEST(CatalogueRecordsTest, AudioSettings) {
    // The three bools are audioName, timingCues and formTips, in that order, as toString shows.
    const AudioSettings all(true, true, true);
    EXPECT_EQ(all.toString(), "AudioSettings(audioName: true, timingCues: true, formTips: true)");
    // Only timingCues changes, and the copy differs from all in both equality and hash.
    const AudioSettings quiet = all.copyWith({.timingCues = false});
    EXPECT_EQ(quiet.toString(), "AudioSettings(audioName: true, timingCues: false, formTips: true)");
    EXPECT_EQ(all, AudioSettings(true, true, true));
    EXPECT_NE(quiet, all);
    EXPECT_EQ(qHash(all), qHash(AudioSettings(true, true, true)));
    EXPECT_NE(qHash(quiet), qHash(all));
}

TEST(CatalogueRecordsTest, UserBodyFlag) {
    using health::UserBodyFlag;
    const Json flag = Json::parse(R"({"body_segment_id": 4, "status": "RED", "label": "Knees"})");
    // status is read as a plain string: "BLUE" comes back unchanged, so reading enforces no set of
    // allowed values.
    checkMutations<UserBodyFlag>(
        flag, {
                  {"/body_segment_id", std::nullopt, at("body_segment_id", "required value is missing")},
                  {"/body_segment_id", 4.0, at("body_segment_id", kBadInt)},
                  {"/status", nullptr, at("status", "required value is missing")},
                  {"/status", "BLUE", "", "BLUE"},
                  {"/label", 3, at("label", "expected a string, got an integer")},
              });
    const UserBodyFlag read = UserBodyFlag::fromJson(flag);
    // The keys are written in the order body_segment_id, status, label, matching the input here.
    EXPECT_EQ(read.toJson().dump(), R"({"body_segment_id":4,"status":"RED","label":"Knees"})");
    EXPECT_EQ(read.toString(), "UserBodyFlag(bodySegmentId: 4, status: RED, label: Knees)");
    EXPECT_EQ(qHash(read), qHash(UserBodyFlag::fromJson(flag)));
}

// A record whose fields are the defaults but for those `set` gives.
template <typename Record, typename Set> Record recordWith(Set set) {
    // Fields is default-constructed, so every member that set does not touch keeps its default.
    // The lambdas take auto&, so one helper serves every record type.
    typename Record::Fields fields;
    set(fields);
    return Record(std::move(fields));
}

// QML's int has 32 bits and its numbers are exact to 2^53 only: every id reaches QML as its decimal text.
TEST(RecordIdsTest, EveryIdPropertyIsTheIdsText) {
    // Each id lies past a limit: 2147483648 is 2^31, 4294967308 is above 2^32, and
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. The last is the qint64
    // maximum.
    for (const qint64 id : {2147483648LL, 4294967308LL, 9007199254740993LL, 9223372036854775807LL}) {
        SCOPED_TRACE(id);
        // Every id property of every record below must equal this text.
        const QVariant text(QString::number(id));
        EXPECT_EQ(idProperties(recordWith<Equipment>([&](auto& f) { f.id = id; })),
                  (QVariantMap{{"id", text}}));
        EXPECT_EQ(idProperties(recordWith<ExerciseCue>([&](auto& f) {
                      f.id = id;
                      f.exerciseId = id;
                  })),
                  (QVariantMap{{"id", text}, {"exerciseId", text}}));
        EXPECT_EQ(idProperties(recordWith<ExerciseData>([&](auto& f) { f.id = id; })),
                  (QVariantMap{{"id", text}}));
        EXPECT_EQ(idProperties(recordWith<WorkoutExercise>([&](auto& f) { f.exerciseId = id; })),
                  (QVariantMap{{"exerciseId", text}}));
        EXPECT_EQ(idProperties(recordWith<Workout>([&](auto& f) {
                      f.id = id;
                      f.partnerId = id;
                  })),
                  (QVariantMap{{"id", text}, {"partnerId", text}}));
        // equipmentNeeded holds the id and 1. idProperties reports only id, and
        // equipmentNeededTexts gives each list entry as its decimal text.
        const auto workoutTemplate = recordWith<WorkoutTemplate>([&](auto& f) {
            f.id = id;
            f.equipmentNeeded = {id, 1};
        });
        EXPECT_EQ(idProperties(workoutTemplate), (QVariantMap{{"id", text}}));
        EXPECT_EQ(workoutTemplate.equipmentNeededTexts(), (QStringList{text.toString(), "1"}));
        EXPECT_EQ(idProperties(recordWith<QuestionAnswer>([&](auto& f) {
                      f.id = id;
                      f.questionId = id;
                  })),
                  (QVariantMap{{"id", text}, {"questionId", text}}));
        EXPECT_EQ(idProperties(recordWith<WorkoutQuestion>([&](auto& f) { f.id = id; })),
                  (QVariantMap{{"id", text}}));
        EXPECT_EQ(idProperties(recordWith<health::UserBodyFlag>([&](auto& f) { f.bodySegmentId = id; })),
                  (QVariantMap{{"bodySegmentId", text}}));

        // The assessment rows are plain structs set member by member, not built through Fields.
        assessments::AssessmentInfo row;
        row.id = id;
        row.seriesId = id;
        row.assessmentId = id;
        // All three id members of an assessment row must come out as the same text.
        EXPECT_EQ(idProperties(row), (QVariantMap{{"id", text}, {"seriesId", text}, {"assessmentId", text}}));
        assessments::AssessmentCategory section;
        section.id = id;
        EXPECT_EQ(idProperties(section), (QVariantMap{{"id", text}}));
    }
    // An id that may be none is undefined in QML when there is none.
    EXPECT_EQ(idProperties(assessments::AssessmentInfo{}).value("seriesId"), QVariant());
}

} // namespace
} // namespace plyx::workout
