# The directory page: the menu shown for a starting page the module does not know.
qt_target_qml_sources(plyx_components QML_FILES src/features/directory/presentation/DirectoryPage.qml)
