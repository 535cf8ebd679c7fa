import QtQuick
import QtTest
import Plyx.Components

Item {
    id: window
    width: 400
    height: 900

    Component {
        id: widgetComponent
        CachedVideoPlayerWidget {
            width: 300
        }
    }

    Component {
        id: playerComponent
        CachedVideoPlayer {
            width: 300
            height: 400
        }
    }

    TestCase {
        name: "CachedVideo"
        when: windowShown

        function waitForVideo(widget) {
            tryCompare(widget, "status", "video", 10000);
            tryVerify(() => widget.controller && widget.controller.isInitialized, 10000);
        }

        function test_widgets_of_one_address_share_one_controller_released_after_both() {
            const before = media.activeControllers();
            const address = media.mediaUrl("lunge.mp4");
            const first = widgetComponent.createObject(window, {
                    "videoUrl": address
                });
            const second = widgetComponent.createObject(window, {
                    "videoUrl": address,
                    "y": 380
                });
            waitForVideo(first);
            waitForVideo(second);
            verify(first.controller === second.controller, "two controllers for one address");
            compare(media.activeControllers(), before + 1);
            compare(first.height, 375);
            const controller = first.controller;
            compare(controller.volume, 0);
            verify(controller.isLooping);
            verify(controller.isPlaying);
            tryVerify(() => controller.frameCount > 3, 5000, "no frames");
            verify(findChild(first, "videoSurface").visible);
            verify(!findChild(first, "videoSpinner").visible);
            first.destroy();
            wait(100);
            compare(media.activeControllers(), before + 1, "released while the second widget shows it");
            verify(controller.isPlaying);
            second.destroy();
            tryVerify(() => media.activeControllers() === before, 5000, "the controller outlived its widgets");
        }

        function test_unreachable_address_shows_spinner_then_empty_video() {
            const widget = createTemporaryObject(widgetComponent, window, {
                    "videoUrl": media.unreachableUrl()
                });
            compare(widget.status, "loading");
            verify(findChild(widget, "videoSpinner").visible);
            tryCompare(widget, "status", "error", 10000);
            const empty = findChild(widget, "emptyVideo");
            verify(empty && empty.visible, "no empty-video panel");
            verify(!findChild(widget, "videoSpinner").visible);
        }

        function test_player_streams_first_then_plays_the_cached_file() {
            const address = media.mediaUrl("stretch.mp4");
            verify(!media.isCached(address));
            let player = playerComponent.createObject(window, {
                    "videoUrl": address
                });
            tryCompare(player, "status", "data", 5000);
            verify(player.player, "no video player");
            compare(player.player.localFile, "");
            tryVerify(() => player.player.showsVideo, 10000, "the stream did not initialise");
            const streamed = player.player.controller;
            compare(streamed.source.toString(), address);
            compare(streamed.volume, 1, "this view plays with sound");
            verify(streamed.isLooping);
            verify(findChild(player, "videoSurface").visible);
            tryVerify(() => media.isCached(address), 10000, "the file never reached the cache");
            player.destroy();
            wait(100);
            media.resetRequests();
            player = playerComponent.createObject(window, {
                    "videoUrl": address
                });
            tryCompare(player, "status", "data", 5000);
            verify(player.player.localFile.length > 0, "the second visit did not find the file");
            tryVerify(() => player.player.showsVideo, 10000);
            verify(player.player.controller.source.toString().startsWith("file:"));
            compare(media.requestsFor("stretch.mp4"), 0);
            player.destroy();
        }

        function test_player_that_cannot_initialise_keeps_its_placeholder() {
            const player = createTemporaryObject(playerComponent, window, {
                    "videoUrl": media.unreachableUrl()
                });
            tryCompare(player, "status", "data", 5000);
            wait(1500);
            verify(!player.player.showsVideo);
            verify(findChild(player, "videoLoading").visible);
        }

        function test_failed_cache_lookup_shows_the_oops_text() {
            media.breakFileCache(true);
            const player = createTemporaryObject(playerComponent, window, {
                    "videoUrl": media.mediaUrl("squat.mp4")
                });
            tryCompare(player, "status", "error", 5000);
            const error = findChild(player, "videoError");
            verify(error);
            compare(error.children[0].text, "Oops, something unexpected happened");
            media.breakFileCache(false);
        }
    }
}
