#pragma once

// The names of the built-in bevels as the bevel menus show them. The library keeps them by index under their
// stored names; the menus group them in categories, in an order of their own, and show a few under friendlier
// names ("Semicircle" is offered as "Half Pipe").

constexpr int kBuiltInBevelCount = 107;
constexpr int kBevelCategoryCount = 8;

struct BevelCategory {
    const char* title;
    // The menu names of the category, in menu order.
    const char* const* names;
    int count;
};

// The categories in menu order; the built-in items run on across them from the first menu id.
const BevelCategory& bevelCategory(int index);
// The menu name of a stored library name; any other name comes back unchanged.
const char* bevelMenuName(const char* storedName);
// The library index whose menu name is the text, -1 when none.
int bevelLibraryIndexOfMenuName(const char* menuName);
