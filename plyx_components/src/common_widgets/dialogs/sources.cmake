# The module's dialogs and sheets: the card dialog, the full-screen dialog and the modal bottom sheet, and
# the `PlyxDialog` singleton that opens them through the frame's navigator.
target_sources(plyx_components PRIVATE
    src/common_widgets/dialogs/plyx_dialog.cpp src/common_widgets/dialogs/plyx_dialog.h)
qt_target_qml_sources(plyx_components QML_FILES
    src/common_widgets/dialogs/PlyxBottomSheet.qml
    src/common_widgets/dialogs/PlyxDialogPopup.qml
    src/common_widgets/dialogs/PlyxFullScreenDialog.qml
    src/common_widgets/dialogs/PlyxPopup.qml)
# The type registration includes the header by its file name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
