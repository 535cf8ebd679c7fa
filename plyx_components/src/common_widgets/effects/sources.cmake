# The module's own visual effects: shadows drawn from a box's outline, the text shadow, the rounded-corner
# mask, the icon tint, the placeholder shimmer and the gradient box, with the one check of whether the scene
# graph runs their shaders (`Effects.shaders`). Their shaders are compiled when the module is built; nothing
# is generated at run time.
plyx_folder_sources(
    SOURCES effect_support.cpp effect_support.h
    QML_FILES BoxShadow.qml GradientBox.qml RoundedMask.qml
    SHADERS box_shadow.frag gradient_box.frag rounded_mask.frag shimmer.frag text_shadow.frag tint.frag)
# The QML type registration includes the header by its bare name.
target_include_directories(plyx_components PRIVATE ${CMAKE_CURRENT_LIST_DIR})
