# The module keys and the usage data, each with its holder.
plyx_folder_sources(
    SOURCES module_keys.cpp module_keys.h module_keys_manager.cpp module_keys_manager.h usage_data.cpp usage_data.h
            usage_data_manager.cpp usage_data_manager.h)
