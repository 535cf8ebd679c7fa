# The pre-generated sessions page: the grid, or the recommended cards and the category rows, or the empty
# state, as the lines of one list, and the loading view, over a view model of the pre-generated sessions
# controller.
plyx_folder_sources(
    SOURCES workout_pregenerated_lines.cpp workout_pregenerated_lines.h workout_pregenerated_view_model.cpp
            workout_pregenerated_view_model.h
    QML_FILES EmptyWorkouts.qml SessionsPage.qml WorkoutItem.qml WorkoutPregeneratedContent.qml
              WorkoutPregeneratedLoading.qml WorkoutRecommendedItem.qml)
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
