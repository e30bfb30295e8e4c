#pragma once

struct FrameLights;

// What one shading of a material asks for besides the sample.
struct ShadeRequest {
    // The channel mask bits: 2 specular, 4 bump, 8 colour and transparency, 16 reflectivity.
    static constexpr int kSpecularChannel = 2;
    static constexpr int kBumpChannel = 4;
    static constexpr int kColorChannel = 8;
    static constexpr int kReflectionChannel = 16;
    static constexpr int kAllChannels = 0;
    static constexpr int kOwnStyle = -1;

    // Channels answer as at no particular time of the animation, not at the sample's time.
    bool fixedTime = false;
    // A material style to shade with instead of the material's own (kOwnStyle).
    int styleOverride = kOwnStyle;
    // The channels to evaluate, kAllChannels for all of them.
    int channelMask = kAllChannels;
    // The colour comes out premultiplied by its alpha.
    bool premultiply = false;
    // The frame's lights; null lights the sample by the material's scene's visible lights without shadows, as
    // previews and swatches are lit.
    const FrameLights* lights = nullptr;
};
