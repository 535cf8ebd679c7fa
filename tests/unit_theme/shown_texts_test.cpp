// Every route by which a backend text reaches a page hands it over cut (shownText), while the C++ side that
// submits, compares and looks up keeps the whole text: record properties read by QML, list model roles,
// view model properties and the rich text of an assessment's question.
#include <features/assessment/presentation/inputs/assessment_input_rules.h>
#include <features/assessments/domain/assessment_info.h>
#include <features/assessments/presentation/assessment_list_entries.h>
#include <features/health_score/domain/user_body_flag.h>
#include <features/prescription/presentation/prescription_models.h>
#include <features/workout/domain/exercise_data.h>
#include <features/workout/domain/workout.h>
#include <features/workout/domain/workout_catalogue.h>
#include <features/workout/domain/workout_question.h>
#include <models/assessment.h>
#include <models/assessments_dimensions.h>
#include <models/prescribed_exercise.h>
#include <theme/text_helpers.h>

#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

using namespace plyx;

namespace {

// A megabyte without a space: Qt takes minutes to break it into lines.
const QString& megabyte() {
    // Built once on first use and shared by every case: 1024 × 1024 = 1,048,576 copies of 'W'.
    static const QString text(1024 * 1024, QLatin1Char('W'));
    return text;
}

::testing::AssertionResult isCut(const QString& text) {
    // A cut text is exactly `kShownTextLimit` characters, ends with the ellipsis U+2026, and its
    // other `kShownTextLimit` − 1 characters are the megabyte's opening 'W's.
    if (text.size() == kShownTextLimit && text.endsWith(QChar(0x2026)) &&
        megabyte().startsWith(text.chopped(1)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "a text of " << text.size() << " characters, not the cut megabyte";
}

::testing::AssertionResult isCut(const QVariant& value) {
    // Strings are checked directly. Any other type goes through `toStringList`, so a list property
    // passes only when every element is cut. An empty or unconvertible value fails rather than
    // passing with nothing checked.
    if (value.typeId() == QMetaType::QString)
        return isCut(value.toString());
    const QStringList texts = value.toStringList();
    if (texts.isEmpty())
        return ::testing::AssertionFailure() << "no text in a " << value.typeName();
    for (const QString& text : texts) {
        // Returns the first failing element's message unchanged.
        if (auto cut = isCut(text); !cut)
            return cut;
    }
    return ::testing::AssertionSuccess();
}

// A property of a record as QML reads it: through the record's meta-object.
QVariant qmlProperty(const QVariant& record, const char* name) {
    // A type with no meta-object yields an invalid `QVariant`, which `isCut` then rejects.
    const QMetaObject* meta = record.metaType().metaObject();
    if (!meta)
        return {};
    const int index = meta->indexOfProperty(name);
    // `readOnGadget` calls the property's READ accessor on the variant's stored value, the path
    // QML uses. A missing property name gives an invalid `QVariant`.
    return index < 0 ? QVariant() : meta->property(index).readOnGadget(record.constData());
}

// `record` and `property` only label failures; `value` is the record wrapped in a `QVariant`.
struct RecordCase {
    const char* record;
    QVariant value;
    const char* property;
    QString raw; // the same text through the accessor logic uses
};

// Every field the table below checks holds the megabyte. Records with accessors are built from
// positional field lists, and only fields named in the table matter here.
std::vector<RecordCase> recordCases() {
    const QString& mb = megabyte();
    // A one-element list for list-valued fields; the table compares their `first()` element.
    const QStringList list{mb};

    api::Assessment assessment;
    assessment.label = mb;
    assessment.description = mb;
    assessment.assessmentQuestion = mb;
    assessment.answeringDirections = mb;
    assessment.cues = list;
    api::AvailableAssessmentValue answer;
    answer.description = mb;
    api::ExerciseCue cue;
    cue.label = mb;
    api::PrescribedExercise prescribed;
    prescribed.name = mb;
    api::BodySegmentExercise segment;
    segment.label = mb;
    api::AssessmentSerie serie;
    serie.name = mb;
    serie.description = mb;

    assessments::AssessmentInfo info;
    info.name = mb;
    info.description = mb;
    assessments::AssessmentCategory category;
    category.name = mb;
    const health::UserBodyFlag flag({1, QStringLiteral("RED"), mb});

    const workout::Equipment equipment({1, mb});
    const workout::ExerciseCue workoutCue({1, 2, mb, {}, {}});
    const workout::ExerciseData data({1, mb, false, list, 30, {}, {}, {}, {workoutCue}, {}, {}});
    workout::WorkoutExercise::Fields exerciseFields;
    exerciseFields.blockName = mb;
    const workout::WorkoutExercise exercise(exerciseFields);
    const workout::WorkoutBlock block({{}, mb, 1, mb});
    const workout::WorkoutTemplateBody body({mb, {}, 20, mb, mb, mb, list});
    const workout::WorkoutTemplate workoutTemplate({1, mb, 3, {}, mb, 20, mb, {}, list, mb});
    const workout::WorkoutCategory workoutCategory({mb, list, {}});
    const workout::QuestionAnswer questionAnswer({1, 2, mb, QStringLiteral("a"), false});
    const workout::WorkoutQuestion question({1, mb, {}, false, false, mb, QStringLiteral("icon"), mb});

    // Wrapping with `QVariant::fromValue` keeps the record's meta type, and through it the
    // meta-object `qmlProperty` needs.
    const auto v = [](const auto& record) { return QVariant::fromValue(record); };
    // Each case pairs the property QML reads with the C++ accessor or field for the same text, so
    // one row checks both sides.
    return {
        {"Assessment", v(assessment), "label", assessment.label},
        {"Assessment", v(assessment), "description", assessment.description},
        {"Assessment", v(assessment), "assessmentQuestion", assessment.assessmentQuestion},
        {"Assessment", v(assessment), "answeringDirections", assessment.answeringDirections},
        {"Assessment", v(assessment), "cues", assessment.cues.first()},
        {"AvailableAssessmentValue", v(answer), "description", answer.description},
        {"api::ExerciseCue", v(cue), "label", cue.label},
        {"PrescribedExercise", v(prescribed), "name", prescribed.name},
        {"BodySegmentExercise", v(segment), "label", segment.label},
        {"AssessmentSerie", v(serie), "name", serie.name},
        {"AssessmentSerie", v(serie), "description", serie.description},
        {"AssessmentInfo", v(info), "name", info.name},
        {"AssessmentInfo", v(info), "description", info.description},
        {"AssessmentCategory", v(category), "name", category.name},
        {"UserBodyFlag", v(flag), "label", flag.label()},
        {"Equipment", v(equipment), "label", equipment.label()},
        {"workout::ExerciseCue", v(workoutCue), "label", workoutCue.label()},
        {"ExerciseData", v(data), "name", data.name()},
        {"ExerciseData", v(data), "tags", data.tags().first()},
        {"ExerciseData", v(data), "getExerciseCues", data.getExerciseCues().first()},
        {"WorkoutExercise", v(exercise), "blockName", exercise.blockNameText()},
        {"WorkoutBlock", v(block), "blockName", block.blockName()},
        {"WorkoutBlock", v(block), "blockDescription", block.blockDescription()},
        {"WorkoutTemplateBody", v(body), "workoutName", body.workoutName()},
        {"WorkoutTemplateBody", v(body), "workoutModality", body.workoutModality()},
        {"WorkoutTemplateBody", v(body), "workoutDescription", body.workoutDescription()},
        {"WorkoutTemplateBody", v(body), "workoutAreaOfBody", body.workoutAreaOfBody()},
        {"WorkoutTemplateBody", v(body), "requiredEquipmentLabels", body.requiredEquipmentLabels().first()},
        {"WorkoutTemplate", v(workoutTemplate), "name", workoutTemplate.name()},
        {"WorkoutTemplate", v(workoutTemplate), "modality", workoutTemplate.modality()},
        {"WorkoutTemplate", v(workoutTemplate), "areaOfBody", workoutTemplate.areaOfBody()},
        {"WorkoutTemplate", v(workoutTemplate), "tags", workoutTemplate.tags().first()},
        {"WorkoutTemplate", v(workoutTemplate), "description", workoutTemplate.description()},
        {"WorkoutCategory", v(workoutCategory), "name", workoutCategory.name()},
        {"WorkoutCategory", v(workoutCategory), "tags", workoutCategory.tags().first()},
        {"QuestionAnswer", v(questionAnswer), "description", questionAnswer.description()},
        {"WorkoutQuestion", v(question), "question", question.question()},
        {"WorkoutQuestion", v(question), "type", question.type()},
        {"WorkoutQuestion", v(question), "answersSelected", question.answersSelected()},
    };
}

} // namespace

TEST(ShownTexts, RecordPropertiesReadByQmlAreCutWhileTheRecordKeepsTheWholeText) {
    for (const RecordCase& c : recordCases()) {
        // All cases run in one loop, so the trace names the record and property in any failure.
        SCOPED_TRACE(std::string(c.record) + "." + c.property);
        EXPECT_TRUE(isCut(qmlProperty(c.value, c.property)));
        EXPECT_EQ(c.raw, megabyte());
    }
    // Values that are sent back or compared stay whole.
    api::AvailableAssessmentValue answer;
    answer.value = megabyte();
    // `value` is read by QML too, yet it must come back whole because it is the text handed back.
    EXPECT_EQ(qmlProperty(QVariant::fromValue(answer), "value").toString(), megabyte());
}

// The list model flattens sections into heading and row entries. Its roles must be cut while
// `sections()` keeps the input.
TEST(ShownTexts, AssessmentListRolesAreCutWhileItsSectionsKeepTheWholeText) {
    assessments::AssessmentInfo row;
    row.id = 4;
    row.name = megabyte();
    row.description = megabyte();
    row.assessmentId = 4;
    assessments::AssessmentCategory section;
    section.id = 2;
    section.name = megabyte();
    section.items = {row};

    assessments::AssessmentListEntries entries;
    entries.setSections({section});
    // Returns the model index of the first entry of the given kind, or an invalid index when none
    // has it.
    const auto rowOf = [&](assessments::AssessmentListEntries::Kind kind) {
        for (int i = 0; i < entries.entries().size(); ++i) {
            if (entries.entries().at(i).kind == kind)
                return entries.index(i);
        }
        return QModelIndex();
    };
    using Entries = assessments::AssessmentListEntries;
    // The heading role carries the section name; the row roles carry the row's name and
    // description.
    EXPECT_TRUE(isCut(entries.data(rowOf(Entries::Kind::heading), Entries::HeadingRole)));
    EXPECT_TRUE(isCut(entries.data(rowOf(Entries::Kind::row), Entries::NameRole)));
    EXPECT_TRUE(isCut(entries.data(rowOf(Entries::Kind::row), Entries::DescriptionRole)));
    EXPECT_EQ(entries.sections().first().name, megabyte());
    EXPECT_EQ(entries.sections().first().items.first().name, megabyte());
}

TEST(ShownTexts, ViewModelTextsAndRichTextAreCut) {
    api::ExerciseCue cue;
    cue.label = megabyte();
    api::PrescribedExercise exercise;
    exercise.exerciseCues = {cue};
    prescription::PrescriptionPlayerModel player;
    player.setExercise(exercise);
    // Read through the `QObject` property system, the way QML reads it. The cue labels come back
    // as a list, so each label must be cut.
    EXPECT_TRUE(isCut(player.property("cueLabels")));
    EXPECT_EQ(player.exercise().exerciseCues.first().label, megabyte());

    // The answer choices show the description cut and hand back the whole value.
    api::AvailableAssessmentValue answer;
    answer.description = megabyte();
    answer.value = megabyte();
    api::Assessment assessment;
    assessment.availableAssessmentValues = {answer};
    // Each choice is a map whose "description" is for display and whose "value" is handed back.
    const QVariantList choices = assessment_inputs::AssessmentInputRules().choices(assessment);
    ASSERT_EQ(choices.size(), 1);
    EXPECT_TRUE(isCut(choices.first().toMap().value(QStringLiteral("description"))));
    EXPECT_EQ(choices.first().toMap().value(QStringLiteral("value")).toString(), megabyte());

    // The question's runs are built from the cut text, with the side label after it.
    const QList<StyledRun> runs = generateListText(QStringLiteral("Left"), true, {}, {}, megabyte());
    ASSERT_EQ(runs.size(), 3);
    EXPECT_TRUE(isCut(runs.first().text));
    EXPECT_EQ(runs.at(1).text, QStringLiteral(" Left"));
}
