plyx_folder_sources(SOURCES health_score_state.cpp health_score_state.h i_health_score_repository.h user_body_flag.cpp
                            user_body_flag.h)
# The QML type registration includes the records' headers by their bare names.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
