# Workout, exercise, catalogue and builder records.
target_sources(plyx_components PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/audio_settings.h
    ${CMAKE_CURRENT_LIST_DIR}/exercise_data.cpp ${CMAKE_CURRENT_LIST_DIR}/exercise_data.h
    ${CMAKE_CURRENT_LIST_DIR}/i_workout_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/iso_date_time.cpp ${CMAKE_CURRENT_LIST_DIR}/iso_date_time.h
    ${CMAKE_CURRENT_LIST_DIR}/record_json.h
    ${CMAKE_CURRENT_LIST_DIR}/record_text.h
    ${CMAKE_CURRENT_LIST_DIR}/workout.cpp ${CMAKE_CURRENT_LIST_DIR}/workout.h
    ${CMAKE_CURRENT_LIST_DIR}/workout_catalogue.cpp ${CMAKE_CURRENT_LIST_DIR}/workout_catalogue.h
    ${CMAKE_CURRENT_LIST_DIR}/workout_question.cpp ${CMAKE_CURRENT_LIST_DIR}/workout_question.h)
# The QML type registration includes the records' headers by their bare names.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
