// Tests of Resource: strings keep their escapes and are cut to the buffer; menus keep their nesting.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/CompiledResources.h"
#include "platform/win/WinResources.h"
#include "platform/win/WinUser.h"

// Looks up strings, menus, a bitmap and a raw data file in compiled-in test resources and checks
// their bytes and structure. Each test registers the resources first, so it can run alone or in
// any order. The expected ids and contents must match the table this function returns.
const kinemora::win::CompiledResources& platformWinTestResources();

void registerTestResources() {
    kinemora::win::registerResources(platformWinTestResources());
}

TEST(Resources, StringsKeepTheirEscapesAndAreCutToTheBuffer) {
    registerTestResources();
    char buffer[64];
    EXPECT_EQ(LoadStringA(nullptr, 7, buffer, sizeof buffer), 11);
    EXPECT_STREQ(buffer, "Seven\rlines");
    // Length 4 shows that the accented letter takes one ANSI byte; in UTF-8 it would take two. The
    // cast is needed because a signed char would hold 0xE9 as a negative number.
    EXPECT_EQ(LoadStringA(nullptr, 8, buffer, sizeof buffer), 4);
    EXPECT_EQ(static_cast<unsigned char>(buffer[3]), 0xE9);
    // The size counts the terminator: 4 bytes leave room for 3 characters.
    EXPECT_EQ(LoadStringA(nullptr, 7, buffer, 4), 3);
    EXPECT_STREQ(buffer, "Sev");
    // An unknown id returns 0 and also empties the buffer, which still held "Sev".
    EXPECT_EQ(LoadStringA(nullptr, 999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(Resources, MenusKeepTheirNesting) {
    registerTestResources();
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(70));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), 101u);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(file, 2), 0), 111u);
    char text[32];
    // Item 111 sits two levels below menu, so searching by command must go down into submenus; the
    // same holds for the check mark set next.
    GetMenuStringA(menu, 111, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "One");
    CheckMenuItem(menu, 111, MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, 111, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuItemID(menu, 1), 200u);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST(Resources, PicturesArePackedBottomUpBitmaps) {
    registerTestResources();
    HRSRC found = FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(80), RT_BITMAP);
    ASSERT_NE(found, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biWidth, 3);
    EXPECT_EQ(header->biHeight, 2);
    EXPECT_EQ(header->biBitCount, 24);
    const auto* bits = reinterpret_cast<const std::uint8_t*>(header) + 40;
    // The bottom row (black, white, grey) comes first, stored B, G, R and padded to 12 bytes.
    EXPECT_EQ(bits[0], 0);
    EXPECT_EQ(bits[3], 255);
    EXPECT_EQ(bits[6], 0x80);
    // Offset 12 starts the top row. Red's third byte is at 2, green's second at 3 + 1 = 4, blue's
    // first at 6.
    EXPECT_EQ(bits[12 + 2], 255); // red
    EXPECT_EQ(bits[12 + 4], 255); // green
    EXPECT_EQ(bits[12 + 6], 255); // blue
    // Rows take 3 * 3 = 9 bytes, padded to 12, so two rows give 24. The data starts at the info
    // header, with no file header before it.
    EXPECT_EQ(SizeofResource(nullptr, found), 40u + 24u);
}

TEST(Resources, DataFilesAreCompiledInWhole) {
    registerTestResources();
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(90), RT_RCDATA);
    ASSERT_NE(found, nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    // Taking the length from the resource size makes a missing or surplus byte fail the
    // comparison.
    EXPECT_EQ(std::string(text, SizeofResource(nullptr, found)), "built-in text\n");
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(91), RT_RCDATA), nullptr);
}
