// Tests of GdiText: old system faces resolve to installed fonts with the requested cell.
#include <gtest/gtest.h>

#include <string>

#include "MemoryCanvas.h"
#include "platform/win/WinGdi.h"

using wintest::MemoryCanvas;

namespace {
HFONT font(const char* face, int height, bool bold = false) {
    return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face);
}
} // namespace

TEST(GdiText, OldSystemFacesResolveToInstalledFontsWithTheRequestedCell) {
    MemoryCanvas c(10, 10);
    struct Case {
        const char* face;
        int height;
        int cell;
    } cases[] = {{"Arial", 20, 20}, {"Helvetica", 16, 16}, {"MS Sans Serif", 8, 13}, {"MS Sans Serif", 20, 20}};
    for (const Case& k : cases) {
        HFONT f = font(k.face, k.height);
        HGDIOBJ old = SelectObject(c.dc(), f);
        TEXTMETRICA tm;
        ASSERT_TRUE(GetTextMetricsA(c.dc(), &tm));
        EXPECT_EQ(tm.tmHeight, k.cell) << k.face;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        char face[64];
        EXPECT_GT(GetTextFaceA(c.dc(), sizeof face, face), 0);
        EXPECT_STRNE(face, "DejaVu Sans") << "a metric-compatible face is installed for " << k.face;
        SelectObject(c.dc(), old);
        DeleteObject(f);
    }
}

TEST(GdiText, BoldIsWiderAndExtentsGrowWithTheText) {
    MemoryCanvas c(10, 10);
    HFONT normal = font("Arial", 16), bold = font("Arial", 16, true);
    SelectObject(c.dc(), normal);
    SIZE a, b, wide;
    GetTextExtentPoint32A(c.dc(), "Kinemora", 8, &a);
    GetTextExtentPoint32A(c.dc(), "Kinemora Kinemora", 17, &wide);
    EXPECT_GT(wide.cx, a.cx * 2 - 2);
    SelectObject(c.dc(), bold);
    GetTextExtentPoint32A(c.dc(), "Kinemora", 8, &b);
    EXPECT_GT(b.cx, a.cx);
    const DWORD tabbed = GetTabbedTextExtentA(c.dc(), "a\tb", 3, 0, nullptr);
    const DWORD plain = GetTabbedTextExtentA(c.dc(), "ab", 2, 0, nullptr);
    EXPECT_GT(LOWORD(tabbed), LOWORD(plain));
    EXPECT_EQ(HIWORD(tabbed), 16);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(normal);
    DeleteObject(bold);
}

TEST(GdiText, DrawTextCentresBothWaysAndRestoresNothingItDidNotChange) {
    MemoryCanvas c(200, 60);
    HFONT f = font("Arial", 16);
    SelectObject(c.dc(), f);
    SetBkMode(c.dc(), TRANSPARENT);
    RECT r{0, 0, 200, 60};
    DrawTextA(c.dc(), "Title", -1, &r, DT_CENTER | DT_VCENTER);
    const RECT ink = c.inkBox();
    ASSERT_GT(ink.right, ink.left);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4);
    EXPECT_EQ(GetBkMode(c.dc()), TRANSPARENT);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST(GdiText, WordBreakWrapsAndCalcRectMeasures) {
    MemoryCanvas c(10, 10);
    HFONT f = font("Arial", 16);
    SelectObject(c.dc(), f);
    RECT one{0, 0, 1000, 0};
    EXPECT_EQ(DrawTextA(c.dc(), "alpha beta gamma", -1, &one, DT_CALCRECT | DT_WORDBREAK), 16);
    SIZE alpha;
    GetTextExtentPoint32A(c.dc(), "alpha", 5, &alpha);
    RECT narrow{0, 0, alpha.cx + 2, 0};
    EXPECT_EQ(DrawTextA(c.dc(), "alpha beta gamma", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 48);
    RECT lines{0, 0, 1000, 0};
    EXPECT_EQ(DrawTextA(c.dc(), "one\rtwo\r\nthree", -1, &lines, DT_CALCRECT), 48);
    // A word wider than the line stays whole.
    RECT tiny{0, 0, 3, 0};
    EXPECT_EQ(DrawTextA(c.dc(), "unbreakable", -1, &tiny, DT_CALCRECT | DT_WORDBREAK), 16);
    EXPECT_GT(tiny.right, 3);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST(GdiText, DrawTextClipsToItsRectangleAndOpaqueModeFillsTheCell) {
    MemoryCanvas c(100, 40);
    HFONT f = font("Arial", 20);
    SelectObject(c.dc(), f);
    SetBkColor(c.dc(), RGB(0, 0, 255));
    RECT r{10, 10, 30, 30};
    DrawTextA(c.dc(), "WWWWWWWW", -1, &r, DT_SINGLELINE);
    const RECT ink = c.inkBox();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 30);
    EXPECT_GT(c.count(0x0000FF), 0);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST(GdiText, PrefixAmpersandsAreHiddenUnlessAskedNotTo) {
    MemoryCanvas c(10, 10);
    HFONT f = font("Arial", 16);
    SelectObject(c.dc(), f);
    RECT a{0, 0, 1000, 0}, b{0, 0, 1000, 0};
    DrawTextA(c.dc(), "&File", -1, &a, DT_CALCRECT | DT_SINGLELINE);
    DrawTextA(c.dc(), "File", -1, &b, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(a.right, b.right);
    RECT d{0, 0, 1000, 0};
    DrawTextA(c.dc(), "&File", -1, &d, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(d.right, b.right);
    SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

// A line's pixels are the same whichever bitmap layout takes them (cairo draws top-down 32-bit bitmaps in place and
// the others through a copy of what the line can touch), and the same as the unclipped DrawTextA gives, which lets
// the text reach a whole widest glyph beyond its cell: glyphs whose ink leaves their cell ('j' to the left, an
// italic 'f' to the right) keep all of it.
TEST(GdiText, TextOutKeepsInkBeyondTheCellInEveryBitmapLayout) {
    HFONT italic = CreateFontA(60, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "DejaVu Sans");
    const struct {
        int bits;
        bool bottomUp;
    } layouts[] = {{32, false}, {32, true}, {24, true}, {24, false}};
    for (const char* text : {"jf", "Wavy f", "fff"}) {
        const int length = static_cast<int>(std::string(text).size());
        MemoryCanvas reference(260, 100);
        SelectObject(reference.dc(), italic);
        SetBkMode(reference.dc(), TRANSPARENT);
        RECT at{40, 20, 240, 90};
        DrawTextA(reference.dc(), text, length, &at, DT_SINGLELINE | DT_NOCLIP);
        SIZE cell;
        GetTextExtentPoint32A(reference.dc(), text, length, &cell);
        const RECT ink = reference.inkBox();
        if (std::string(text) == "jf") {
            EXPECT_TRUE(ink.left < 40 || ink.right > 40 + cell.cx) << "ink leaves the cell";
        }
        for (const auto& layout : layouts) {
            MemoryCanvas c(260, 100, layout.bits, layout.bottomUp);
            SelectObject(c.dc(), italic);
            SetBkMode(c.dc(), TRANSPARENT);
            ASSERT_TRUE(TextOutA(c.dc(), 40, 20, text, length));
            int differing = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 260; ++x) differing += c.at(x, y) != reference.at(x, y);
            EXPECT_EQ(differing, 0) << text << " on " << layout.bits << (layout.bottomUp ? " bottom-up" : " top-down");
            SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
        }
        SelectObject(reference.dc(), GetStockObject(SYSTEM_FONT));
    }
    DeleteObject(italic);
}
