# The colour and text themes and their QML face (the `Theme` singleton), the text helpers with their QML
# face, and the image provider of the module's own pictures.
plyx_folder_sources(
    SOURCES asset_image_provider.cpp asset_image_provider.h color_theme.cpp color_theme.h module_fonts.cpp
            module_fonts.h qml_theme.cpp qml_theme.h text_helpers.cpp text_helpers.h text_helpers_singleton.cpp
            text_helpers_singleton.h text_style.h text_theme.cpp text_theme.h)
# The QML type registration includes qml_theme.h by its bare name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
