import QtQuick
import QtTest
import Plyx.Components
import Plyx.Testing

// The screens' clock, fixed waits, audio backend and lifecycle state are holders that the suite drives: a
// count-down moves only when the test moves the clock, a wait ends only when the test waits it out, cues
// play through a backend the test reads and ends, and the lifecycle state follows what the test sets.
TestCase {
    id: testCase

    name: "Drivers"
    when: windowShown

    Component {
        id: countDownComponent

        CountDown {
            presetMs: 3000
        }
    }

    Component {
        id: delayComponent

        DelayTimer {
            durationMs: 2000
        }
    }

    Component {
        id: cuesComponent

        CuePlayer {
            sources: ["qrc:/cues/go.mp3", "qrc:/cues/rest.mp3"]
        }
    }

    Component {
        id: lifecycleComponent

        AppLifecycleModel {
        }
    }

    function init(): void {
        ScreenTest.openModule();
    }

    function cleanup(): void {
        ScreenTest.closeModule();
    }

    function spyOn(target: QtObject, signalName: string): SignalSpy {
        return createTemporaryObject(spyComponent, testCase, {
                "target": target,
                "signalName": signalName
            });
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    function test_countDownRunsOnTheDrivenClock(): void {
        const countDown = createTemporaryObject(countDownComponent, testCase);
        const ended = spyOn(countDown, "ended");
        compare(countDown.seconds, 3);
        countDown.start();
        verify(countDown.running);
        compare(ScreenTest.pendingClockWakeups(), 1, "the count-down waits on the driven clock");
        ScreenTest.advanceClock(1000);
        compare(countDown.seconds, 2);
        ScreenTest.advanceClock(1000);
        compare(countDown.seconds, 1);
        ScreenTest.advanceClock(999);
        compare(countDown.seconds, 0);
        compare(ended.count, 0, "ended 1 ms early");
        ScreenTest.advanceClock(1);
        compare(ended.count, 1);
        verify(!countDown.running);
        compare(ScreenTest.pendingClockWakeups(), 0);
    }

    function test_aNewPresetStartsOverStopped(): void {
        const countDown = createTemporaryObject(countDownComponent, testCase);
        countDown.start();
        ScreenTest.advanceClock(1500);
        compare(countDown.seconds, 1);
        countDown.presetMs = 5000;
        compare(countDown.seconds, 5);
        verify(!countDown.running);
        compare(ScreenTest.pendingClockWakeups(), 0, "the replaced count-down still waits on the clock");
        countDown.start();
        ScreenTest.advanceClock(1000);
        compare(countDown.seconds, 4);
    }

    function test_aWaitEndsWhenTheTestWaitsItOut(): void {
        const delay = createTemporaryObject(delayComponent, testCase);
        const elapsed = spyOn(delay, "elapsed");
        delay.start();
        verify(delay.running);
        compare(ScreenTest.pendingDelays(), 1);
        ScreenTest.advanceClock(5000);
        compare(elapsed.count, 0, "the count-down clock ended a fixed wait");
        ScreenTest.waitOutDelays(1999);
        compare(elapsed.count, 0, "the wait ended early");
        ScreenTest.waitOutDelays(1);
        compare(elapsed.count, 1);
        verify(!delay.running);
        compare(ScreenTest.pendingDelays(), 0);
    }

    function test_cuesPlayThroughTheDrivenBackend(): void {
        const cues = createTemporaryObject(cuesComponent, testCase);
        const finished = spyOn(cues, "finished");
        compare(ScreenTest.audioLog, []);
        cues.play();
        compare(ScreenTest.audioLog, ["load go.mp3", "play"]);
        verify(ScreenTest.endClip());
        compare(ScreenTest.audioLog, ["load go.mp3", "play", "load rest.mp3", "play"]);
        compare(cues.currentIndex, 1);
        compare(finished.count, 0);
        verify(ScreenTest.endClip());
        compare(finished.count, 1);
        compare(cues.currentIndex, 2);
        verify(!ScreenTest.endClip(), "a clip is still playing after the last one ended");
    }

    function test_lifecycleFollowsTheDrivenState_data(): var {
        return [{
                "tag": "inactive is still the foreground",
                "state": Qt.ApplicationInactive,
                "background": false
            }, {
                "tag": "hidden",
                "state": Qt.ApplicationHidden,
                "background": true
            }, {
                "tag": "suspended",
                "state": Qt.ApplicationSuspended,
                "background": true
            },];
    }

    function test_lifecycleFollowsTheDrivenState(row: var): void {
        const lifecycle = createTemporaryObject(lifecycleComponent, testCase);
        compare(lifecycle.state, Qt.ApplicationActive);
        verify(!lifecycle.inBackground);
        ScreenTest.setApplicationState(row.state);
        compare(lifecycle.state, row.state);
        compare(lifecycle.inBackground, row.background);
        ScreenTest.setApplicationState(Qt.ApplicationActive);
        verify(!lifecycle.inBackground);
    }
}
