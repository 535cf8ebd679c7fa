# Helpers below every other folder: colours, the form status, the logging category, the view models' id
# keys, exercise durations, and the QML faces of the backend client's records and the enumerations.
plyx_folder_sources(
    SOURCES api_records_qml.h color_conversion.cpp color_conversion.h components_logging.cpp components_logging.h
            exercise_duration.h form_submission_status.cpp form_submission_status.h hex_color.cpp hex_color.h
            json_string_to_int.cpp json_string_to_int.h log_text.h qml_enums.h qml_id.cpp qml_id.h)
