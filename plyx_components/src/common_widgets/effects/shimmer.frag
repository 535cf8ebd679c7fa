#version 440
// The source's shapes painted with a band of the highlight colour sweeping across the base colour.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 baseColor;      // premultiplied, as Qt passes a color
    vec4 highlightColor; // premultiplied
    float position;      // the band's centre, across the width (0 to 1)
};
layout(binding = 1) uniform sampler2D source;

void main() {
    float band = clamp(1.0 - abs(qt_TexCoord0.x - position) / 0.2, 0.0, 1.0);
    vec4 colour = mix(baseColor, highlightColor, band);
    fragColor = colour * (texture(source, qt_TexCoord0).a * qt_Opacity);
}
