# The assessment screen with its information sheet, and the completion dialog with the next assessment.
plyx_folder_sources(
    SOURCES assessment_models.cpp assessment_models.h
    QML_FILES AssessmenInfoDialog.qml AssessmentCompleteDialog.qml AssessmentCompleteLayout.qml
              AssessmentContent.qml AssessmentLoading.qml AssessmentPage.qml NextAssessmentButton.qml)
# The type registration includes the header by its file name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
