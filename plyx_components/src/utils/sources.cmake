# Colour and text helpers shared by the screens (the library itself lists hex_color, exit_sdk and what QML
# registers).
target_sources(plyx_components PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/color_conversion.cpp ${CMAKE_CURRENT_LIST_DIR}/color_conversion.h
    ${CMAKE_CURRENT_LIST_DIR}/text_helpers.cpp ${CMAKE_CURRENT_LIST_DIR}/text_helpers.h
)
