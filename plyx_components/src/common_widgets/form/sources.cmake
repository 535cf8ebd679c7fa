# Form widgets: the round check-box tile, the gradient slider and the instruction timeline.
plyx_folder_sources(QML_FILES CircleCheckboxListTile.qml CustomSlider.qml InstructionsList.qml)
