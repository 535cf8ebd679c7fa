# Pages and how the module moves between them: the route table, the frame's navigator, the page base and the
# view that follows a view model's loading and error.
plyx_folder_sources(QML_FILES AsyncContent.qml PlyxPage.qml Routes.qml StackNavigator.qml)
