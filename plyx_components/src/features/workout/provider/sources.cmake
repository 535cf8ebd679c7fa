plyx_folder_sources(
    SOURCES quorix_session_loading_controller.cpp quorix_session_loading_controller.h selected_workout_id_provider.h
            total_workout_exercises_count_provider.cpp total_workout_exercises_count_provider.h)
