# The workout player: its view models, its audio settings sheet and its exercise screen.
plyx_folder_sources(
    SOURCES audio_switches_model.cpp audio_switches_model.h exercise_step_player.cpp exercise_step_player.h workout_player_models.cpp workout_player_models.h
    QML_FILES AudioSettingsContent.qml WorkoutSessionShowExerciseScreen.qml
              WorkoutSessionShowExerciseScreenContent.qml)
# The type registration includes the header by its file name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
