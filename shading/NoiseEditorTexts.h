/*
 * Holds the wording that appendNoiseColorRows attaches to the first colour and its opacity row.
 * The constants are inline, so several sources can include them and share one definition.
 */
#pragma once

// Texts the two noise editors share.
inline constexpr const char* kNoiseColorHelp =
    "To do simple noise patterns select the Noise\rshader from the RGB menu then use the color\rpickers in this "
    "window.  This will give you\rsimple, two-color noise.\r\rIf you want more interesting noise patterns,\rchoose "
    "the Noise shader from the Alpha\rmenu.  Leaving the Colors on Black and White\rwill create an alpha channel "
    "mask.  Then you\rcan apply gradients, colors or images as the\rRGB color for the noise.\r\rUsing the Noise "
    "shader in the alpha channel\rlets you stack several Noise shaders on top of\reach other for really nice "
    "effects.";
inline constexpr const char* kNoiseOpacityTip = "Sets the opacity level for this color.";
// The lines are broken by hand with \r, and a doubled one leaves an empty line.
inline constexpr const char* kNoiseOpacityHelp =
    "If you are using Noise for the Alpha channel\ryou don't have to use this Opacity value.\r\rIn Alpha channels, "
    "white is opaque and black\ris transparent.";
