# The splash page, shown until the first configuration arrives.
plyx_folder_sources(QML_FILES presentation/SplashPage.qml)
