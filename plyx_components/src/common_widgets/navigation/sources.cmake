# Pages and how the module moves between them: the route table, the frame's navigator, the page base and the
# view that follows a view model's loading and error.
qt_target_qml_sources(plyx_components QML_FILES
    src/common_widgets/navigation/AsyncContent.qml
    src/common_widgets/navigation/PlyxPage.qml
    src/common_widgets/navigation/Routes.qml
    src/common_widgets/navigation/StackNavigator.qml)
