# The directory page: the menu shown for a starting page the module does not know.
plyx_folder_sources(QML_FILES presentation/DirectoryPage.qml)
