# The module keys and the usage data, each with its holder, and the holders made from the keys alone: the
# first backend client and the selected workout's id.
plyx_folder_sources(
    SOURCES api_client_provider.cpp api_client_provider.h module_keys.cpp module_keys.h module_keys_manager.cpp module_keys_manager.h
            selected_workout_id_provider.h usage_data.cpp usage_data.h usage_data_manager.cpp usage_data_manager.h)
