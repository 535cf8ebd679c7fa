# Expandable lists: the panel list (one open panel) and the tile list (an accordion of tiles), with their rules
# in C++.
target_sources(plyx_components PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/list_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/list_rules.h)
qt_target_qml_sources(plyx_components QML_FILES
    src/common_widgets/lists/ExpandedTile.qml
    src/common_widgets/lists/ExpandedTileList.qml
    src/common_widgets/lists/PlyxExpandIcon.qml
    src/common_widgets/lists/PlyxExpansionPanelList.qml
    src/common_widgets/lists/PlyxExpansionPanelRadio.qml)
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
