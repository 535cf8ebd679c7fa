# The session loading page, which fetches the workout and gives way to the overview, and the session
# overview with its exercise dialog, over their view models.
plyx_folder_sources(
    SOURCES session_details_lines.cpp session_details_lines.h session_details_view_model.cpp
            session_details_view_model.h session_loading_view_model.cpp session_loading_view_model.h
    QML_FILES SessionDetailsPage.qml SessionLoadingPage.qml)
# The type registration includes the headers by their file names.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
