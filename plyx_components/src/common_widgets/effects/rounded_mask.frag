#version 440
// Its source cut to a rounded rectangle, with an anti-aliased edge.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 effectSize;
    float cornerRadius;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec2 halfSize = 0.5 * effectSize;
    vec2 q = abs((qt_TexCoord0 - vec2(0.5)) * effectSize) - halfSize + vec2(cornerRadius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - cornerRadius;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * (coverage * qt_Opacity);
}
