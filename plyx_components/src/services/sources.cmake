# The host bridge and the configuration intake, leaving the module, the second backend client, the module
# navigation, the video controller with its cache service, and the lifecycle state, count-downs and cue
# players as QML types.
plyx_folder_sources(
    SOURCES app_lifecycle.cpp app_lifecycle.h cached_video_player_service.cpp cached_video_player_service.h
            configuration_intake.cpp configuration_intake.h count_down.cpp count_down.h cue_player.cpp cue_player.h
            exit_sdk.cpp exit_sdk.h host_environment.h media_cache_provider.h method_channel_service.cpp
            method_channel_service.h module_navigation.cpp module_navigation.h second_client.cpp second_client.h
            video_controller.cpp video_controller.h)
