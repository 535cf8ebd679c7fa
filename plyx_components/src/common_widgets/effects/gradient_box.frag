#version 440
// A rounded box filled with a linear gradient between two points, with an anti-aliased edge.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 startColor; // premultiplied, as Qt passes a color
    vec4 endColor;   // premultiplied
    vec2 effectSize;
    vec2 startPoint; // in logical pixels
    vec2 endPoint;
    float cornerRadius;
};

void main() {
    vec2 p = qt_TexCoord0 * effectSize;
    vec2 direction = endPoint - startPoint;
    float t = clamp(dot(p - startPoint, direction) / max(dot(direction, direction), 1e-6), 0.0, 1.0);
    vec2 q = abs(p - 0.5 * effectSize) - 0.5 * effectSize + vec2(cornerRadius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - cornerRadius;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    fragColor = mix(startColor, endColor, t) * (coverage * qt_Opacity);
}
