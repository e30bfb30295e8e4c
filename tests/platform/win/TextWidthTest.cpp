// Text widths come from a table of advances per ANSI byte; they must equal what cairo measures for the whole
// text, whatever the font, size and bytes.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/win/AnsiText.h"
#include "platform/win/FontResolver.h"

using namespace kinemora::win;

TEST(TextWidth, EqualsCairosMeasureOfTheWholeText) {
    std::mt19937 random(7);
    for (const char* face : {"MS Sans Serif", "Arial", "Times New Roman", "Courier New"})
        for (int height : {8, 13, 17, -31}) {
            FontRequest request;
            request.face = face;
            request.height = height;
            const std::shared_ptr<ResolvedFont> font = resolveFont(request);
            ASSERT_NE(font->scaledFont(), nullptr) << face;
            for (int k = 0; k < 300; ++k) {
                std::string text(1 + random() % 40, ' ');
                for (char& c : text) c = static_cast<char>(k % 3 ? 32 + random() % 95 : random() % 256);
                const std::string utf8 = ansiToUtf8(text);
                cairo_text_extents_t extents;
                cairo_scaled_font_text_extents(font->scaledFont(), utf8.c_str(), &extents);
                ASSERT_EQ(font->textWidth(text), static_cast<int>(std::lround(extents.x_advance)))
                    << face << " " << height;
            }
        }
}
