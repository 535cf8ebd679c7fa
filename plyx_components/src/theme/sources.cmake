# The colour and text themes, their QML face (the `Theme` singleton) and the module's assets.
target_sources(plyx_components PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/color_theme.cpp ${CMAKE_CURRENT_LIST_DIR}/color_theme.h
    ${CMAKE_CURRENT_LIST_DIR}/module_fonts.cpp ${CMAKE_CURRENT_LIST_DIR}/module_fonts.h
    ${CMAKE_CURRENT_LIST_DIR}/qml_theme.cpp ${CMAKE_CURRENT_LIST_DIR}/qml_theme.h
    ${CMAKE_CURRENT_LIST_DIR}/text_style.h
    ${CMAKE_CURRENT_LIST_DIR}/text_theme.cpp ${CMAKE_CURRENT_LIST_DIR}/text_theme.h
)
include(${CMAKE_CURRENT_LIST_DIR}/../../assets/assets.cmake)
# The QML type registration includes qml_theme.h by its bare name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
