import QtQuick
import QtTest
import Plyx.Components

Item {
    id: window
    width: 400
    height: 900

    // Counts the widgets that have gone, so a test can wait for a destruction to have happened.
    QtObject {
        id: tracker
        property int gone: 0
    }

    Component {
        id: widgetComponent
        CachedVideoPlayerWidget {
            width: 300
            Component.onDestruction: ++tracker.gone
        }
    }

    Component {
        id: playerComponent
        CachedVideoPlayer {
            width: 300
            height: 400
            Component.onDestruction: ++tracker.gone
        }
    }

    // Holds a cache look-up, so that a player moved to its address finds the result already there.
    CachedFileModel {
        id: lookup
    }

    TestCase {
        name: "CachedVideo"
        when: windowShown

        function waitForVideo(widget) {
            tryVerify(() => widget.showsVideo, 10000);
            verify(!widget.loading && !widget.error);
        }

        // Whether the controller plays the address, streamed or from the cached file.
        function plays(controller, address) {
            const source = controller.source.toString();
            return source === address || (media.isCached(address) && source === media.cachedFileUrl(address));
        }

        // Destroys an item and waits until it has gone.
        function destroyAndWait(item) {
            const gone = tracker.gone;
            item.destroy();
            tryCompare(tracker, "gone", gone + 1);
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
            destroyAndWait(first);
            // Frames keep coming once the first widget has gone: the shared controller still plays.
            const frames = controller.frameCount;
            tryVerify(() => controller.frameCount > frames + 3, 5000, "released while the second widget shows it");
            compare(media.activeControllers(), before + 1);
            verify(controller.isPlaying);
            second.destroy();
            tryVerify(() => media.activeControllers() === before, 5000, "the controller outlived its widgets");
        }

        function test_unreachable_address_shows_spinner_then_empty_video() {
            const widget = createTemporaryObject(widgetComponent, window, {
                    "videoUrl": media.unreachableUrl()
                });
            verify(widget.loading);
            verify(findChild(widget, "videoSpinner").visible);
            tryCompare(widget, "error", true, 10000);
            verify(!widget.loading);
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
            tryCompare(player, "loading", false, 5000);
            verify(!player.error);
            verify(player.player, "no video player");
            compare(player.player.localFile, "");
            tryVerify(() => player.player.showsVideo, 10000, "the stream did not initialise");
            const streamed = player.player.controller;
            compare(streamed.source.toString(), address);
            compare(streamed.volume, 1, "this view plays with sound");
            verify(streamed.isLooping);
            verify(findChild(player, "videoSurface").visible);
            tryVerify(() => media.isCached(address), 10000, "the file never reached the cache");
            const before = media.activeControllers();
            destroyAndWait(player);
            tryVerify(() => media.activeControllers() === before - 1, 5000, "the player kept its controller");
            // The stream's pipeline, let go of, may ask for more of the file until it is torn down; the requests
            // counted are the second visit's.
            tryVerify(() => media.pipelinesLetGo() === 0, 5000, "the stream's pipeline was never torn down");
            media.resetRequests();
            player = playerComponent.createObject(window, {
                    "videoUrl": address
                });
            tryCompare(player, "loading", false, 5000);
            verify(player.player.localFile.length > 0, "the second visit did not find the file");
            tryVerify(() => player.player.showsVideo, 10000);
            verify(player.player.controller.source.toString().startsWith("file:"));
            compare(media.requestsFor("stretch.mp4"), 0);
            player.destroy();
        }

        function test_player_that_cannot_show_its_video_ends_in_the_empty_video_panel_data() {
            return [{
                    "tag": "an address that fails",
                    "address": media.unreachableUrl()
                }, {
                    "tag": "no address",
                    "address": ""
                }];
        }

        // A video that cannot be shown ends in the empty-video panel, not in a placeholder that loads for ever.
        function test_player_that_cannot_show_its_video_ends_in_the_empty_video_panel(data) {
            const player = createTemporaryObject(playerComponent, window, {
                    "videoUrl": data.address
                });
            tryCompare(player, "loading", false, 5000);
            verify(!player.error);
            tryVerify(() => player.player.controller.hasError, 10000, "the video did not fail to initialise");
            verify(!player.player.showsVideo);
            tryVerify(() => findChild(player, "emptyVideo") !== null, 5000, "no empty-video panel");
            const empty = findChild(player, "emptyVideo");
            verify(empty.visible);
            compare([empty.width, empty.height], [player.width, player.height]);
            verify(!findChild(player, "videoLoading").visible, "the loading placeholder still shows");
        }

        function test_failed_cache_lookup_shows_the_oops_text() {
            media.breakFileCache(true);
            const player = createTemporaryObject(playerComponent, window, {
                    "videoUrl": media.mediaUrl("squat.mp4")
                });
            tryCompare(player, "error", true, 5000);
            verify(!player.loading);
            const error = findChild(player, "videoError");
            verify(error);
            compare(error.children[0].text, "Oops, something unexpected happened");
            media.breakFileCache(false);
        }

        // A new address plays the new video: the controller of the old one is released, and the one that
        // plays is the new address's. The player's cache look-up of the new address is already done, so it
        // moves over without passing through its loading view.
        function test_new_address_plays_the_new_video_data() {
            return [{
                    "tag": "shared muted widget",
                    "component": widgetComponent,
                    "controllerOf": widget => widget.controller
                }, {
                    "tag": "player with sound",
                    "component": playerComponent,
                    "controllerOf": player => player.player ? player.player.controller : null
                }];
        }

        function test_new_address_plays_the_new_video(data) {
            tryVerify(() => media.activeControllers() === 0, 5000, "a controller of an earlier test is still there");
            const before = 0;
            const first = media.mediaUrl("lunge.mp4");
            const second = media.mediaUrl("bridge.mp4");
            lookup.address = second;
            tryCompare(lookup, "loading", false, 5000);
            const widget = createTemporaryObject(data.component, window, {
                    "videoUrl": first
                });
            tryVerify(() => {
                    const c = data.controllerOf(widget);
                    return c !== null && c.isInitialized;
                }, 10000, "the first video did not play");
            verify(plays(data.controllerOf(widget), first));
            compare(media.activeControllers(), before + 1);
            widget.videoUrl = second;
            tryVerify(() => {
                    const c = data.controllerOf(widget);
                    return c !== null && c.isInitialized && plays(c, second);
                }, 10000, "the second video did not replace the first");
            const controller = data.controllerOf(widget);
            const frames = controller.frameCount;
            tryVerify(() => controller.frameCount > frames + 3, 5000, "the second video does not play");
            tryVerify(() => media.activeControllers() === before + 1, 5000, "the first video's controller was kept");
            lookup.address = "";
        }
    }
}
