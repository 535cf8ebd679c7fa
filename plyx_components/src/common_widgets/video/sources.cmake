# The QML models over the video holders and the video widgets with the players' transport card, and the
# frames of a video painted on the CPU where the scene graph runs no shaders.
plyx_folder_sources(
    SOURCES video_frame_view.cpp video_frame_view.h video_models.cpp video_models.h
    QML_FILES CachedVideoPlayer.qml CachedVideoPlayerWidget.qml PlyxVideoPlayer.qml VideoLoading.qml
              VideoPlayerControls.qml VideoSurface.qml)
# The QML type registration includes the headers by their bare names.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(plyx_components PUBLIC Qt6::Multimedia plyx_timer plyx_audio plyx_media_cache)
