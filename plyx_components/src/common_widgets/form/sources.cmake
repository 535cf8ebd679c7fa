# Form widgets: the round check-box tile, the gradient slider and the instruction timeline.
qt_target_qml_sources(plyx_components QML_FILES
    src/common_widgets/form/CircleCheckboxListTile.qml
    src/common_widgets/form/CustomSlider.qml
    src/common_widgets/form/InstructionsList.qml)
