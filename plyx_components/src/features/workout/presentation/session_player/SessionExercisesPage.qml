pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Plyx.Components

// The page "workout-session-screen": the workout player. It shows one screen per state the player publishes:
// the introduction of a block, the count-down before an exercise, the exercise, and the end. Every
// publication makes a new screen, also one of the same kind as before (going back from an exercise to the
// previous one), and the screen it replaces is released at once: its count-down, its clips and its lifecycle
// registration stop there and then, and although the object itself goes only on the next pass of the event
// loop, nothing it asks for is heard any more. A workout that gives no step shows the error page, whose
// "GO BACK" returns to the overview.
// The phase and coming-up screens ask the page to move on (`nextRequested`) or to go back (`backRequested`),
// the end asks it to close (`closeRequested`); each request carries the serial number of the state its screen
// shows, so a screen moves the player at most once. The exercise screen moves the player itself, with the
// same serial number, and asks before it leaves. Every screen has `release()`, which the page calls as it
// replaces the screen or starts to leave, and `goBack()`, what its back button does, which the platform's
// back gesture calls.
PlyxPage {
    id: page

    routeName: "workout-session-screen"
    handlesBack: true
    onBackRequested: page.goBack()
    onLeavingChanged: {
        if (page.leaving) {
            page.releaseScreen();
            // The player's state goes now rather than with the page after its exit transition, so a player
            // opened meanwhile starts at the beginning.
            session.detach();
        }
    }

    // The screen shown now, its kind ("showPhase", "comingUp", "showExercise", "sessionComplete" or
    // "error") and the serial number of the state it shows.
    // (Untyped: each kind of screen has its own functions.)
    property var screen: null
    property string shownKind: ""
    property real shownSerial: -1

    function showState(): void {
        if (page.leaving)
            return;
        const kind = session.error ? "error" : session.loading ? "" : session.kind;
        if (kind === page.shownKind && session.serial === page.shownSerial)
            return;
        page.releaseScreen();
        page.shownKind = kind;
        page.shownSerial = session.serial;
        switch (kind) {
        case "showPhase":
            page.screen = phaseComponent.createObject(screenArea, {
                    "serial": session.serial,
                    "seconds": session.seconds,
                    "currentBlock": session.currentBlock,
                    "totalBlocks": session.totalBlocks,
                    "block": session.block
                }) as Item;
            break;
        case "comingUp":
            page.screen = comingUpComponent.createObject(screenArea, {
                    "serial": session.serial,
                    "seconds": session.seconds,
                    "workoutExercise": session.workoutExercise,
                    "currentNumberExercise": session.currentNumberExercise
                }) as Item;
            break;
        case "showExercise":
            page.screen = exerciseComponent.createObject(screenArea, {
                    "serial": session.serial,
                    "workoutExercise": session.workoutExercise,
                    "workout": session.workout,
                    "movesToGo": session.movesToGo,
                    "currentNumberExercise": session.currentNumberExercise,
                    "totalExercises": session.totalExercises,
                    "currentBlocName": session.currentBlocName
                }) as Item;
            break;
        case "sessionComplete":
            page.screen = completeComponent.createObject(screenArea, {
                    "serial": session.serial,
                    "workout": session.workout,
                    "totalExercises": session.totalExercises,
                    "durationLabel": session.durationLabel
                }) as Item;
            break;
        case "error":
            page.screen = errorComponent.createObject(screenArea) as Item;
            break;
        }
    }

    // Releases the screen shown now and lets it go; it is deleted on the next pass of the event loop.
    function releaseScreen(): void {
        const old = page.screen;
        page.screen = null;
        if (!old)
            return;
        if (typeof old.release === "function")
            old.release();
        old.visible = false;
        old.destroy();
    }

    // Whether a request of `screen` may still act: it is the screen shown and the page stays.
    function current(screen: Item): bool {
        return screen !== null && screen === page.screen && !page.leaving;
    }

    function advance(screen: Item, serial: real): void {
        if (page.current(screen))
            session.advance(serial);
    }

    function back(screen: Item, serial: real): void {
        if (!page.current(screen))
            return;
        if (session.back(serial) === "closePlayer")
            ModuleNavigation.popOrLeave();
    }

    // The end's close: the player and the overview beneath it go together; where that would leave no page,
    // the module is left.
    function closeSession(screen: WorkoutSessionCompleteScreen): void {
        if (!page.current(screen))
            return;
        // Leaving the module keeps the page on screen: the clip stops here. Otherwise it stops as the page
        // starts to leave.
        if (ModuleNavigation.depth <= 2)
            screen.release();
        ModuleNavigation.popTwo();
    }

    // The platform's back gesture does what the shown screen's back button does; on the error page, and
    // before any screen, it goes back.
    function goBack(): void {
        const shown = page.screen;
        if (page.leaving)
            return;
        if (shown !== null && typeof shown.goBack === "function")
            shown.goBack();
        else
            ModuleNavigation.popOrLeave();
    }

    Component.onCompleted: page.showState()

    SessionExercisesViewModel {
        id: session
        objectName: "sessionExercisesViewModel"
        onStateChanged: page.showState()
        onAsyncStateChanged: page.showState()
    }

    Item {
        id: screenArea
        objectName: "sessionScreenArea"
        anchors.fill: parent
    }

    Component {
        id: phaseComponent

        WorkoutSessionShowPhaseScreen {
            id: phase
            anchors.fill: parent
            onNextRequested: page.advance(phase, phase.serial)
            onBackRequested: page.back(phase, phase.serial)
        }
    }

    Component {
        id: comingUpComponent

        WorkoutSessionComingUpScreen {
            id: comingUp
            anchors.fill: parent
            onNextRequested: page.advance(comingUp, comingUp.serial)
            onBackRequested: page.back(comingUp, comingUp.serial)
        }
    }

    Component {
        id: exerciseComponent

        WorkoutSessionShowExerciseScreen {
            anchors.fill: parent
            leaving: page.leaving
        }
    }

    Component {
        id: completeComponent

        WorkoutSessionCompleteScreen {
            id: complete
            anchors.fill: parent
            onCloseRequested: page.closeSession(complete)
        }
    }

    Component {
        id: errorComponent

        ErrorScreen {
            objectName: "sessionError"
            anchors.fill: parent
        }
    }
}
