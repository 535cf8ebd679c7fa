# Workout, exercise, catalogue and builder records.
plyx_folder_sources(
    SOURCES audio_settings.h exercise_data.cpp exercise_data.h i_workout_repository.h iso_date_time.cpp
            iso_date_time.h record_json.h record_text.h workout.cpp workout.h workout_catalogue.cpp
            workout_catalogue.h workout_question.cpp workout_question.h
            workout_session_state.cpp workout_session_state.h)
# The QML type registration includes the records' headers by their bare names.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
