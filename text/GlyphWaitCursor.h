#pragma once

#include "foundation/BusyCursor.h"

#include <cstddef>

namespace orvalis {

// The wait cursor shown while a font's glyphs are read: it moves on every hundredth slot, and the normal
// cursor comes back when the reading ends, however it ends.
class GlyphWaitCursor {
public:
    GlyphWaitCursor() : cursor_(true, false) {}
    ~GlyphWaitCursor() { restoreArrowCursor(); }
    GlyphWaitCursor(const GlyphWaitCursor&) = delete;
    GlyphWaitCursor& operator=(const GlyphWaitCursor&) = delete;

    void slotRead(size_t slot) {
        if ((slot + 1) % 100 == 0) cursor_.step();
    }

private:
    BusyCursor cursor_;
};

} // namespace orvalis
