# The workout player: its view models and its audio settings sheet.
plyx_folder_sources(
    SOURCES exercise_step_player.cpp exercise_step_player.h workout_player_models.cpp workout_player_models.h
    QML_FILES AudioSettingsContent.qml)
# The type registration includes the header by its file name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
