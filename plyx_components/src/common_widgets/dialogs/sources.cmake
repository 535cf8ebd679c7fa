# The module's dialogs and sheets: the card dialog, the full-screen dialog and the modal bottom sheet, and
# the `PlyxDialog` singleton that opens them through the frame's navigator.
plyx_folder_sources(
    SOURCES plyx_dialog.cpp plyx_dialog.h
    QML_FILES PlyxBottomSheet.qml PlyxDialogPopup.qml PlyxFullScreenDialog.qml PlyxPopup.qml)
# The type registration includes the header by its file name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
