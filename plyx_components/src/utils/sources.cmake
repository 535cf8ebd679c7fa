# Colour and text helpers shared by the screens (hex_color and exit_sdk are listed by the library itself).
target_sources(plyx_components PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/color_conversion.cpp ${CMAKE_CURRENT_LIST_DIR}/color_conversion.h
    ${CMAKE_CURRENT_LIST_DIR}/form_submission_status.cpp ${CMAKE_CURRENT_LIST_DIR}/form_submission_status.h
    ${CMAKE_CURRENT_LIST_DIR}/text_helpers.cpp ${CMAKE_CURRENT_LIST_DIR}/text_helpers.h
)
