# The session builder page: the question tiles with their answer buttons, the loading view, and a view model
# over the question holder and the flag that allows "BUILD SESSION".
plyx_folder_sources(
    SOURCES session_builder_view_model.cpp session_builder_view_model.h
    QML_FILES CustomRectableButton.qml SessionBuilderInput.qml SessionBuilderLoading.qml SessionBuilderPage.qml)
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
