# The movement health dashboard: one card per feature the host lists, over a view model of the dashboard
# items.
plyx_folder_sources(
    SOURCES health_dashboard_view_model.cpp health_dashboard_view_model.h
    QML_FILES HealthDashboardPage.qml HealthDashboardCard.qml)
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
