#version 440
// A text with its shadow under it: the text's own coverage, moved by the offset and blurred with a Gaussian,
// in the shadow colour, then the text over it.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 shadowColor; // premultiplied, as Qt passes a color
    vec2 pixelStep;   // one logical pixel in texture coordinates
    vec2 offset;      // the shadow's offset, in logical pixels
    float sigma;
    float kernelRadius; // whole pixels, at most 8
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec4 text = texture(source, qt_TexCoord0);
    vec2 centre = qt_TexCoord0 - offset * pixelStep;
    float weights[17];
    for (int k = 0; k < 17; ++k) {
        float x = float(k - 8);
        weights[k] = abs(x) > kernelRadius ? 0.0 : exp(-x * x / (2.0 * sigma * sigma));
    }
    float alpha = 0.0;
    float total = 0.0;
    for (int i = 0; i < 17; ++i) {
        if (weights[i] == 0.0)
            continue;
        for (int j = 0; j < 17; ++j) {
            float w = weights[i] * weights[j];
            if (w == 0.0)
                continue;
            alpha += w * texture(source, centre + vec2(float(j - 8), float(i - 8)) * pixelStep).a;
            total += w;
        }
    }
    alpha /= max(total, 1e-6);
    fragColor = (text + shadowColor * alpha * (1.0 - text.a)) * qt_Opacity;
}
