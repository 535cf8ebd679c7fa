import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Plyx.Components
import Plyx.Module

// The application frame: the theme built from the module keys and one navigation stack, made anew
// whenever the starting page changes.
ApplicationWindow {
    id: window
    width: 390
    height: 844
    visible: true
    title: "PLYX SDK Module"
    color: "#FFFFFF"

    Material.theme: Material.Light
    Material.primary: app.primaryColor
    Material.accent: app.primaryColor
    Material.background: "#FFFFFF"
    Material.foreground: "#000000"
    font.family: app.fontFamily

    AppFrameModel {
        id: app
        onFrameKeyChanged: frame.rebuild()
    }

    Loader {
        id: frame
        objectName: "frame"
        anchors.fill: parent
        sourceComponent: navigatorComponent

        function rebuild() {
            frame.active = false
            frame.active = true
        }
    }

    Component {
        id: navigatorComponent

        StackView {
            id: navigator
            objectName: "navigator"

            function report() {
                var routes = []
                for (var i = 0; i < navigator.depth; ++i) {
                    var page = navigator.get(i, StackView.DontLoad)
                    routes.push(page && page.routeName !== undefined ? page.routeName : "")
                }
                ModuleNavigation.reportStack(routes)
            }

            onDepthChanged: report()
            onCurrentItemChanged: report()

            Component.onCompleted: {
                var route = app.firstRoute()
                navigator.push(route.url, route.properties, StackView.Immediate)
            }
        }
    }
}
