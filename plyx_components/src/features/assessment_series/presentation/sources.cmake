# The series screen, its view model and its completion dialog.
plyx_folder_sources(SOURCES assessment_series_view_model.cpp assessment_series_view_model.h
                    QML_FILES AssessmentSeriesCompleteDialog.qml AssessmentSeriesPage.qml)
# The QML type registration includes the headers by their bare names.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
