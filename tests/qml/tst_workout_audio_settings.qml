import QtQuick
import QtTest
import Plyx.Components

// The workout player's audio settings sheet: its texts exactly, its switches (all on at first, each row
// flipping its own switch and nothing of the prescription player's), and its confirm button.
Item {
    id: root
    width: 400
    height: 1400

    AudioSettingsContent {
        id: workoutSheet
        width: 360
    }
    PrescriptionAudioSettingsContent {
        id: prescriptionSheet
        y: 700
        width: 360
    }
    SignalSpy {
        id: confirmSpy
        target: workoutSheet
        signalName: "confirmed"
    }

    TestCase {
        name: "WorkoutAudioSettings"
        when: windowShown

        function texts(item: Item, name: string): string {
            return findChild(item, name).text;
        }
        function checked(sheet: Item): list<bool> {
            return ["audioNameRow", "timingCuesRow", "formTipsRow"].map(row => findChild(sheet, row).value);
        }

        function test_texts() {
            compare(texts(workoutSheet, "audioSettingsTitle"), "Audio Settings");
            compare(texts(workoutSheet, "audioSettingsIntro"), "Select the types of audio you\u2019d like to hear during each exercise.");
            const rows = ["audioNameRow", "timingCuesRow", "formTipsRow"].map(name => findChild(workoutSheet, name));
            compare(rows.map(row => texts(row, "title")), ["Exercise Name", "Timing Cues", "Form Tips"]);
            compare(rows.map(row => texts(row, "subtitle")), ["Exercise name at beginning of set", "Countdowns and half-way notifications", "Guidance on setting up each exercise "]);
            compare(findChild(workoutSheet, "confirmAudioSettings").text, "Confirm");
        }

        // A fresh module has every switch on; a tap flips only its own row's switch, a second tap flips it
        // back, and the prescription player's switches never move.
        function test_switches() {
            compare(checked(workoutSheet), [true, true, true]);
            const rows = ["audioNameRow", "timingCuesRow", "formTipsRow"];
            for (let i = 0; i < rows.length; ++i) {
                mouseClick(findChild(findChild(workoutSheet, rows[i]), "checkBox"));
                const expected = [true, true, true];
                expected[i] = false;
                tryCompare(findChild(workoutSheet, rows[i]), "value", false);
                compare(checked(workoutSheet), expected, rows[i]);
                compare(checked(prescriptionSheet), [true, true, true], rows[i]);
                mouseClick(findChild(findChild(workoutSheet, rows[i]), "checkBox"));
                tryCompare(findChild(workoutSheet, rows[i]), "value", true);
            }
            compare(checked(workoutSheet), [true, true, true]);
        }

        function test_confirm() {
            confirmSpy.clear();
            mouseClick(findChild(workoutSheet, "confirmAudioSettings"));
            compare(confirmSpy.count, 1);
        }
    }
}
