# The assessments list: its page, the loaded list and its loading view, the counter and one row, over a view
# model of the list holder and the counter holder.
plyx_folder_sources(
    SOURCES assessment_list_entries.cpp assessment_list_entries.h assessments_view_model.cpp assessments_view_model.h
    QML_FILES AssessmentCounter.qml AssessmentListItemInfo.qml AssessmentsContentList.qml AssessmentsLoadingList.qml
              AssessmentsPage.qml)
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
