# The prescription player's audio switches and the exercises after and before the one being played.
plyx_folder_sources(SOURCES adjacent_prescription_provider.cpp adjacent_prescription_provider.h
                            prescription_audio_settings_provider.h)
