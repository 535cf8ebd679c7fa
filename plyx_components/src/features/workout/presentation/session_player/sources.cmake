# The workout player's page with its phase, coming-up and complete screens, over the page's view model and
# the screens' clip players.
plyx_folder_sources(
    SOURCES session_exercises_view_model.cpp session_exercises_view_model.h workout_screen_clip.cpp
            workout_screen_clip.h
    QML_FILES SessionExercisesPage.qml WorkoutSessionShowPhaseScreen.qml WorkoutSessionComingUpScreen.qml
              WorkoutSessionCompleteScreen.qml WorkoutSessionCountDownFrame.qml)
# The type registration includes the headers by their file names.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
