# Lists: the expandable lists (the panel list with one open panel, and the tile list, an accordion of tiles)
# with their rules in C++, and the row that scrolls sideways inside a page's list, which keeps its place in
# its items.
plyx_folder_sources(
    SOURCES list_rules.cpp list_rules.h sideways_row_model.cpp sideways_row_model.h
    QML_FILES ExpandedTile.qml ExpandedTileList.qml PlyxExpandIcon.qml PlyxExpansionPanelList.qml
              PlyxExpansionPanelRadio.qml SidewaysRow.qml)
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
