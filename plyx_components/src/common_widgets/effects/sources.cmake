# The module's own visual effects: shadows drawn from a box's outline, the text shadow, the rounded-corner
# mask, the icon tint, the placeholder shimmer and the gradient box. Their shaders are compiled when the
# module is built; nothing is generated at run time.
plyx_folder_sources(
    QML_FILES BoxShadow.qml GradientBox.qml RoundedMask.qml
    SHADERS box_shadow.frag gradient_box.frag rounded_mask.frag shimmer.frag text_shadow.frag tint.frag)
