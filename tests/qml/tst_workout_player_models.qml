import QtQuick
import QtTest
import Plyx.Components

// The player page's model in the module's context with no workout loaded: nothing to play is the error view,
// reached without a logged failure, and no move does anything.
Item {
    id: root
    width: 100
    height: 100

    SessionExercisesViewModel {
        id: session
    }

    TestCase {
        name: "WorkoutPlayerModels"
        when: windowShown

        function test_nothingToPlay() {
            verify(session.error);
            verify(!session.loading);
            compare(session.kind, "");
            verify(!session.advance(session.serial));
            compare(session.back(session.serial), "ignored");
            verify(!session.previous(session.serial));
            compare(session.kind, "");
        }
    }
}
