#version 440
// Every painted pixel of the source in one colour, keeping its coverage (source-in).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 tint; // premultiplied, as Qt passes a color
};
layout(binding = 1) uniform sampler2D source;

void main() {
    fragColor = tint * (texture(source, qt_TexCoord0).a * qt_Opacity);
}
