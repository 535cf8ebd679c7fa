# The relief flow: its introduction page, the flow page with its steps (an assessment, a prescribed exercise,
# an information page) and the confirmation page at its end.
plyx_folder_sources(
    SOURCES relief_flow_model.cpp relief_flow_model.h
    QML_FILES ReliefAssessment.qml ReliefFlowPage.qml ReliefFlowSuccessPage.qml ReliefFrame.qml ReliefPage.qml
              ReliefPrescription.qml)
# The type registration includes the header by its file name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
