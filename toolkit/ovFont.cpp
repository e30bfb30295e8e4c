// ovFont: a font by face and cell height.
#include "toolkit/ovFont.h"

#include "platform/win/WinGdi.h"

namespace {
struct Kind {
    const char* face;
    int height;
    int weight;
};
const Kind kKinds[] = {
    {"MS Sans Serif", 8, FW_NORMAL},
    {"MS Sans Serif", 8, FW_BOLD},
    {"Helvetica", 16, FW_NORMAL},
    {"Helvetica", 16, FW_BOLD},
};
} // namespace

ovFont::ovFont(int kind) {
    // Kinds outside 0-3 have no face of their own; they get the plain interface font.
    const Kind& k = kKinds[(kind >= 0 && kind <= 3) ? kind : 0];
    make(k.face, k.height, k.weight, false);
}

ovFont::ovFont(const char* face, int height, bool bold, bool italic) {
    make(face, height, bold ? FW_BOLD : FW_NORMAL, italic);
}

ovFont::ovFont(int, int, int height, const char* face) {
    make(face, height, FW_NORMAL, false);
}

void ovFont::make(const char* face, int height, int weight, bool italic) {
    handle_ = CreateFontA(height, 0, 0, 0, weight, italic ? 1 : 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}
