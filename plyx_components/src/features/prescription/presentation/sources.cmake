# The prescription player's page, screen and content with its loading view, its audio settings dialog and
# the preview of the next prescription.
plyx_folder_sources(
    SOURCES prescription_models.cpp prescription_models.h
    QML_FILES PrescriptionAudioSettingsContent.qml PrescriptionContent.qml PrescriptionLoading.qml
              PrescriptionPage.qml PrescriptionPreviewDialog.qml PrescriptionScreen.qml)
# The type registration includes the header by its file name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
