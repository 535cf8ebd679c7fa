# The prescription player's audio switches.
plyx_folder_sources(SOURCES prescription_audio_settings_provider.cpp prescription_audio_settings_provider.h)
