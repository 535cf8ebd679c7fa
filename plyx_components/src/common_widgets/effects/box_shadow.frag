#version 440
// The shadow of a rounded box, drawn from its distance to the box: a Gaussian fall-off across the edge, so
// nothing is rendered twice and the cost is one quad whatever the blur.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 shadowColor; // premultiplied
    vec2 effectSize;  // the quad, centred on the box
    vec2 boxSize;     // the box with its spread
    float cornerRadius;
    float sigma;
    vec2 boxOffset;       // the box's own centre, from the shadow's
    vec2 coverSize;       // the box itself, without spread
    float coverRadius;
    float covered;        // 1 when the box is opaque and drawn over its shadow
};

float roundedBoxDistance(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// erf to within 5e-4 (Abramowitz and Stegun 7.1.27).
float erfApprox(float x) {
    float s = sign(x);
    float a = abs(x);
    float t = 1.0 + (0.278393 + (0.230389 + 0.078108 * (a * a)) * a) * a;
    t *= t;
    return s - s / (t * t);
}

void main() {
    vec2 p = (qt_TexCoord0 - vec2(0.5)) * effectSize;
    // What the opaque box will cover is not drawn at all.
    if (covered > 0.5 && roundedBoxDistance(p - boxOffset, 0.5 * coverSize, coverRadius) < -1.0)
        discard;
    float d = roundedBoxDistance(p, 0.5 * boxSize, cornerRadius);
    float coverage = 0.5 - 0.5 * erfApprox(d / (sigma * 1.41421356));
    fragColor = shadowColor * (coverage * qt_Opacity);
}
