#version 440
// A rounded box and its shadow in one pass. The shadow is drawn from the box's distance: a Gaussian fall-off
// across the edge, so nothing is rendered twice and the cost is one quad whatever the blur. The box's own
// fill, when it has one, is drawn over it with an anti-aliased edge.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 shadowColor; // premultiplied, as Qt passes a color
    vec4 fillColor;   // premultiplied; transparent for a shadow alone
    vec2 effectSize;   // the quad, centred on the box
    vec2 boxSize;      // the shadow's box: the box with its spread
    float cornerRadius;
    float sigma;
    vec2 shadowOffset; // the shadow's centre, from the box's
    vec2 fillSize;     // the box itself
    float fillRadius;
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
    float fill = fillColor.a > 0.0
                     ? clamp(0.5 - roundedBoxDistance(p, 0.5 * fillSize, fillRadius), 0.0, 1.0)
                     : 0.0;
    vec4 colour = fillColor * fill;
    if (fill < 1.0 || fillColor.a < 1.0) {
        float d = roundedBoxDistance(p - shadowOffset, 0.5 * boxSize, cornerRadius);
        float shadow = 0.5 - 0.5 * erfApprox(d / (sigma * 1.41421356));
        colour += shadowColor * shadow * (1.0 - fillColor.a * fill);
    }
    fragColor = colour * qt_Opacity;
}
