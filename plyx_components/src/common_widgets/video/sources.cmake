# Cached looping videos: the video controller and its holders (in services/), the QML models over them and the
# video widgets with the players' transport card.
target_sources(plyx_components PRIVATE
    src/services/cached_video_player_service.cpp
    src/services/cached_video_player_service.h
    src/services/media_cache_provider.h
    src/services/video_controller.cpp
    src/services/video_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/video_models.cpp ${CMAKE_CURRENT_LIST_DIR}/video_models.h)
qt_target_qml_sources(plyx_components QML_FILES
    src/common_widgets/video/CachedVideoPlayer.qml
    src/common_widgets/video/CachedVideoPlayerWidget.qml
    src/common_widgets/video/PlyxVideoPlayer.qml
    src/common_widgets/video/VideoLoading.qml
    src/common_widgets/video/VideoPlayerControls.qml
    src/common_widgets/video/VideoSurface.qml)
# The QML type registration includes the headers by their bare names.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(plyx_components PUBLIC Qt6::Multimedia plyx_timer plyx_audio plyx_media_cache)
