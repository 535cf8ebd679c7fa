# The health score page: the score ring, the body segments with their flags, and the loading view, over a
# view model of the health score controller.
plyx_folder_sources(
    SOURCES health_score_view_model.cpp health_score_view_model.h
    QML_FILES HealthScorePage.qml HealthScoreRing.qml HealthScoreScreenContent.qml HealthScoreScreenLoading.qml)
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
