// The vector canvas editing one DejaVu Sans glyph outline (the em 64 canvas units high), and an outline as the
// project writes it.
#pragma once

#include "../geometry/GlyphOutlines.h"
#include "VectorCanvasFixture.h"
#include "foundation/MemCmdIO.h"
#include "platform/sys/GlobalMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewtest {

template <class Written>
std::string writtenText(Written& item) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    {
        MemCmdIO io(&item);
        io.setOutput(block, 0);
        EXPECT_EQ(item.writeBody(&io), 0);
        io.finishOutput();
    }
    const std::string text(static_cast<const char*>(GlobalLock(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
}

class VectorCanvasGlyphFixture : public VectorCanvasFixture {
protected:
    // The glyph's outline on an object named "Glyph", which the canvas edits; null without the font.
    ObjectX* glyphObject(char code) {
        const std::vector<glyphs::Glyph> loaded = glyphs::loadGlyphs(std::string(1, code));
        if (loaded.empty()) return nullptr;
        InputProfile2 outline = glyphs::profileOf(loaded[0]);
        // Font units down to the canvas: the em 64 units high.
        outline.scale(64.0 / 2048.0);
        std::vector<CompositeCurve2> shapes;
        for (const CompositeCurve2& shape : outline.shapes) shapes.push_back(shape);
        ObjectX* object = outlineObject("Glyph", shapes);
        edit({"Glyph"});
        return object;
    }
};

} // namespace viewtest
