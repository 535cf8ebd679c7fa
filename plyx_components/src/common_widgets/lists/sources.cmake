# Expandable lists: the panel list (one open panel) and the tile list (an accordion of tiles), with their rules
# in C++.
plyx_folder_sources(
    SOURCES list_rules.cpp list_rules.h
    QML_FILES ExpandedTile.qml ExpandedTileList.qml PlyxExpandIcon.qml PlyxExpansionPanelList.qml
              PlyxExpansionPanelRadio.qml)
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
