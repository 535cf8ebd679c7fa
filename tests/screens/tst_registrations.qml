import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// What the screens call reaches QML as registered types: the text helpers, the enumerations by name with
// their fixed numbers, the records as value types, and the usage increments.
TestCase {
    name: "Registrations"
    when: windowShown

    function test_textHelpers(): void {
        compare(TextHelpers.toTitleCase("hip   FLEXOR stretch"), "Hip Flexor Stretch");
        compare(TextHelpers.toCapitalized("hELLO"), "Hello");
        compare(TextHelpers.toMinutesFormat(65), "1:05");
        compare(TextHelpers.toMinutesFormat(3600), "60:00");
        compare(TextHelpers.addBreakLinesToList([]), "None");
        compare(TextHelpers.addBreakLinesToList(["Mat", "Band"]), "Mat\nBand");
        compare(TextHelpers.controlledSplit("Hold {side} knee"), ["Hold ", "{side}", " knee"]);
        const question = TextHelpers.generateListText("Left", true, Theme.bodyMedium, Theme.bodyLarge, "Balance <b>");
        verify(question.indexOf("Balance &lt;b&gt;") >= 0, question);
        verify(question.indexOf(" Left") >= 0, question);
    }

    function test_enumerationsByName_data(): var {
        return [{
                "tag": "FormSubmissionStatus",
                "values": [FormSubmissionStatus.Initial, FormSubmissionStatus.InProgress, FormSubmissionStatus.Success, FormSubmissionStatus.Failure]
            }, {
                "tag": "AssessmentType",
                "values": [AssessmentType.Dropdown, AssessmentType.VideoSlider, AssessmentType.MultipleChoice, AssessmentType.DiscreteSlider]
            }, {
                "tag": "PageType",
                "values": [PageType.Assessment, PageType.Prescription, PageType.Infographic]
            },];
    }

    function test_enumerationsByName(row: var): void {
        for (let i = 0; i < row.values.length; ++i)
            compare(row.values[i], i, row.tag + " value " + i);
    }

    function test_recordsAreValueTypes(): void {
        const assessment = ScreenTest.readRecord("assessment", JSON.stringify({
                    "id": 10,
                    "partner_id": 1,
                    "label": "Deep squat",
                    "assessment_thumbnail": "",
                    "assessment_video": "",
                    "assessment_type": "Discrete slider",
                    "cues": ["Heels down"],
                    "description": "",
                    "available_assessment_values": [],
                    "is_bilateral": true,
                    "assessment_question": "How deep?",
                    "answering_directions": "",
                    "sub_assessment_order": 1
                }));
        compare(assessment.label, "Deep squat");
        compare(assessment.assessmentType, AssessmentType.DiscreteSlider);
        verify(assessment.isBilateral);
        // Ids reach QML whole, as their decimal text, whatever their size.
        const page = ScreenTest.readRecord("page", '{"type": "Prescription", "id": 9223372036854775807}');
        compare(page.type, PageType.Prescription);
        compare(page.id, "9223372036854775807");
        const workout = ScreenTest.readRecord("workout", JSON.stringify({
                    "id": 7001,
                    "partner_id": 1,
                    "created_at": "2024-02-01T08:00:00.000Z",
                    "updated_at": "2024-02-01T08:00:00.000Z",
                    "workout_template_body": {
                        "workout_name": "lower body strength",
                        "workout_blocks": [],
                        "workout_duration": 20,
                        "workout_modality": "Strength",
                        "workout_description": "",
                        "workout_area_of_body": "legs",
                        "required_equipment_labels": ["Mat"]
                    }
                }));
        compare(workout.id, "7001");
        compare(TextHelpers.toTitleCase(workout.workoutTemplateBody.workoutName), "Lower Body Strength");
        compare(TextHelpers.addBreakLinesToList(workout.workoutTemplateBody.requiredEquipmentLabels), "Mat");
    }

    function test_usageIncrementsCountAndPostTheirEvents(): void {
        ScreenTest.openModule();
        const reply = ScreenTest.configure({
                "apiKey": ScreenTest.apiKey,
                "apiBaseUrl": ScreenTest.baseUrl,
                "userId": "usage-user",
                "startingPage": "no-such-page"
            });
        verify(reply.ok, reply.code + " " + reply.message);
        tryCompare(ScreenTest, "stack", ["directory"]);
        UsageDataManager.incrementWorkoutsStarted();
        UsageDataManager.incrementAssessmentsStarted();
        UsageDataManager.incrementAssessmentsStarted();
        tryVerify(() => ScreenTest.events().length === 3, 5000, "the usage events never reached the backend");
        const names = ScreenTest.events().map(event => event.name).sort();
        compare(names, ["assessment_started", "assessment_started", "workout_started"]);
        ModuleNavigation.exitSDK();
        tryCompare(ScreenTest, "hostResults", ['{"assessmentsStarted":2,"assessmentsSubmitted":0,"exercisesViewed":0,"workoutsStarted":1,"workoutsCompleted":0}']);
        ScreenTest.closeModule();
    }
}
