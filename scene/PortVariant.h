#pragma once

// Every computed quantity of an object or profile exists once per variant, told apart by a name prefix.
enum PortVariant : int {
    kVariantPreview = 0,
    kVariantRender = 1,
    kVariantPreview2D = 2,
};

inline const char* portVariantPrefix(int variant) {
    switch (variant) {
    case kVariantPreview: return "Preview";
    case kVariantRender: return "Render";
    default: return "Preview2D";
    }
}
