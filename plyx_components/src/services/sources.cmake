# The host bridge and the configuration intake, the backend clients' holders, the module navigation and the
# video controller with its cache service.
plyx_folder_sources(
    SOURCES api_client_provider.h cached_video_player_service.cpp cached_video_player_service.h
            configuration_intake.cpp configuration_intake.h host_environment.h media_cache_provider.h
            method_channel_service.cpp method_channel_service.h module_navigation.cpp module_navigation.h
            second_client.cpp second_client.h video_controller.cpp video_controller.h)
