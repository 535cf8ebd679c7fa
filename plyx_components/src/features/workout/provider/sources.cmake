plyx_folder_sources(
    SOURCES audio_settings_controller.cpp audio_settings_controller.h quorix_session_loading_controller.cpp
            quorix_session_loading_controller.h total_workout_exercises_count_provider.cpp
            total_workout_exercises_count_provider.h workout_session_controller.cpp workout_session_controller.h)
