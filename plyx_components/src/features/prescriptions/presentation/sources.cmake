# The prescriptions list: its page, the loaded list with its cards, the empty and loading views, over a view
# model of the list holder.
plyx_folder_sources(
    SOURCES prescription_list_models.cpp prescription_list_models.h prescriptions_view_model.cpp
            prescriptions_view_model.h
    QML_FILES PrescribedExeciseItem.qml PrescriptionsContentList.qml PrescriptionsEmptyList.qml
              PrescriptionsLoadingList.qml PrescriptionsPage.qml)
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
