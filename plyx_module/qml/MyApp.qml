import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Plyx.Components
import Plyx.Module

// The application frame: the theme built from the module keys and one navigation stack, made anew
// whenever the starting page changes (its dialogs close with it). The route factory names the first page;
// the stack's navigator does the rest, reached through ModuleNavigation. The platform's back gesture (Escape,
// the mouse's back button) goes through it too: the current page's back action, or going back, or leaving
// on the first page.
// The application theme: Material light with the keys' primary colour, white pages, and the text theme
// coloured plyxBlack as the default text. What Qt Quick Controls cannot theme globally (the app bar, the
// three button kinds at 300 x 50 with the configured radius, the filled buttons' elevation and colours,
// the label styles) the widgets take from the Theme singleton: Theme.appBar*, Theme.button*,
// Theme.filledButton*, Theme.outlinedButton*, Theme.textButtonLabelStyle.
ApplicationWindow {
    id: window
    width: 390
    height: 844
    visible: true
    title: "PLYX SDK Module"
    color: Theme.pageBackground

    Material.theme: Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.plyxBlack
    Material.elevation: 0
    font: Theme.bodyMedium.font

    AppFrameModel {
        id: app
        onFrameKeyChanged: frame.rebuild()
    }

    // Without keys to read (no state container) the frame is built all the same, on the route factory's
    // answer for no starting page.
    Component.onCompleted: {
        if (!frame.active)
            frame.active = true;
    }

    BackGesture {
        window: window
        onTriggered: ModuleNavigation.back()
    }

    // Built when the frame model has read the keys (its first frameKeyChanged), so the first stack is the
    // one the keys name and no page is made only to be thrown away.
    Loader {
        id: frame
        objectName: "frame"
        anchors.fill: parent
        sourceComponent: navigatorComponent
        active: false

        function rebuild(): void {
            ModuleNavigation.closeAllDialogs();
            frame.active = false;
            frame.active = true;
        }
    }

    Component {
        id: navigatorComponent

        StackView {
            id: navigator
            objectName: "navigator"

            function report(): void {
                const routes = [];
                const pages = [];
                for (let i = 0; i < navigator.depth; ++i) {
                    const page = navigator.get(i, StackView.DontLoad);
                    routes.push(page ? page.objectName : "");
                    pages.push(page);
                }
                ModuleNavigation.reportStack(routes, pages);
            }

            onDepthChanged: report()
            onCurrentItemChanged: report()

            property StackNavigator pages: StackNavigator {
                view: navigator
            }

            Component.onCompleted: {
                ModuleNavigation.setNavigator(navigator.pages);
                const route = app.firstRoute();
                ModuleNavigation.pushFirst(route.routeName, route.properties);
            }
        }
    }
}
