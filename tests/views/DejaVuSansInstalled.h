// The installed-font list of the text layout, editor and 3D Text window tests: DejaVu Sans alone.
#pragma once

#include "text/InstalledFontList.h"

namespace textviews {

constexpr const char* kSans = "DejaVu Sans";

inline void installDejaVuSans() {
    InstalledFace face;
    face.file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    face.family = kSans;
    face.fullName = kSans;
    face.style = "Book";
    InstalledFontList::buildFrom({face});
}

} // namespace textviews
