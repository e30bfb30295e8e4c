// The bevel menus' names of the built-in bevels and their categories.
#include "panels/objects/BevelMenuNames.h"

#include "document/BuiltInProfiles.h"

#include <cstring>
#include <iterator>

// Loops here run to kBuiltInBevelCount over an array sized by the library, so a mismatch must stop
// the build.
static_assert(kBuiltInBevelCount == kBuiltInProfileCount, "the menus list every bevel of the library");

namespace {

// The library bevels the menus show under another name than the stored one.
struct Rename {
    // Position in builtInProfileNames(), counted from zero. Inserting or moving a library bevel
    // shifts these positions, and the table must follow.
    int libraryIndex;
    // Replaces the stored name in both directions of lookup, so it must be spelled exactly as in
    // the category lists below.
    const char* menuName;
};

// Entries need no particular order, as menuNameOfIndex scans them all; with two entries for one
// index the first would win.
constexpr Rename kRenames[] = {
    {2, "Half Pipe, Double"},
    {3, "Half Pipe, Medium"},
    {4, "Half Pipe, Small"},
    {32, "Shallow Half Pipe"},
    {33, "Shallow Half Pipe, Flanged"},
    {34, "Shallow Half Pipe, Scooped"},
    {60, "Pipe, Small"},
    {61, "Pipe, Large"},
    {85, "Half Pipe"},
    {86, "Half Pipe, 3 Stripe"},
    {87, "Half Pipe, 5 Stripe"},
    {88, "Half Pipe, Grooved"},
    {89, "Half Pipe, Scooped"},
};

// The lists hold menu names, not stored ones. Each is matched by strcmp, so a change of case,
// comma or space makes bevelLibraryIndexOfMenuName return -1 for it.
constexpr const char* kBevels[] = {
    "Basic, Flat Sides",   "Basic, Highlight Edges", "Bevel, Small Front", "Bevel, Small",
    "Bevel, Medium Front", "Bevel, Medium",          "Bevel, Large Front", "Bevel, Large",
    "Bevel, Flat",         "Bevel, Flatter",         "Bevel with Point",   "Bevel with In-Point",
    "Bevel with Scoop",    "Round Edges, Small",     "Round Edges, Large", "Round Edges + 3 Grooves",
    "Round & Grooved",     "Round, Double",          "Round, Bumper"};
constexpr const char* kInsetFace[] = {"Bevel, Power",
                                      "Bevel, Power Grooves",
                                      "Circle, Rim",
                                      "Halo",
                                      "Heart",
                                      "Heart, Clipped",
                                      "Outline",
                                      "Outline, Box",
                                      "Outline, Pressed Box",
                                      "Outline, Rounded Box",
                                      "Round, Bubble Rims",
                                      "Round, Butterfly Rims",
                                      "Round, Mushroom Cap",
                                      "Star, Overhang",
                                      "Steps",
                                      "Wacko",
                                      "Wavey"};
// All but "Pipe, Full" come from kRenames. A place in the list is not a library index: "Half Pipe,
// Small" stands second here but has index 4, and "Half Pipe, Medium" after it has index 3. Go
// through the name to reach the bevel.
constexpr const char* kPipes[] = {"Half Pipe, Double",
                                  "Half Pipe, Small",
                                  "Half Pipe, Medium",
                                  "Half Pipe",
                                  "Half Pipe, 3 Stripe",
                                  "Half Pipe, 5 Stripe",
                                  "Half Pipe, Grooved",
                                  "Half Pipe, Scooped",
                                  "Shallow Half Pipe",
                                  "Shallow Half Pipe, Flanged",
                                  "Shallow Half Pipe, Scooped",
                                  "Pipe, Small",
                                  "Pipe, Large",
                                  "Pipe, Full"};
// "Star, Overhanging" here and "Star, Overhang" under Inset Face are two different names; whole
// strings are compared, so neither finds the other.
constexpr const char* kSharp[] = {
    "Pleats, 2",   "Pleats, 3",   "Pleats, 4",         "Pleats, 10",        "Point, Small",      "Point, Medium",
    "Point, Wide", "Point, Full", "Scallops, 2 Point", "Scallops, 3 Point", "Star, Overhanging", "Star, Shallow",
    "Star, Sharp", "Threads"};
constexpr const char* kStacks[] = {"Fins, Thin",  "Fins, Thin Stepped",  "Fins, Medium",   "Fins, Medium Stepped",
                                   "Fins, Large", "Fins, Large Stepped", "Tiers, Beveled", "Tiers, Rounded"};
constexpr const char* kWoodwork[] = {"Grooves, Beveled", "Grooves, Small", "Grooves, Large", "Grooves, 3 Inlaid",
                                     "Round, Half",      "Round, Quarter", "Scoop, Full",    "Scoop, Half",
                                     "Tongue, Beveled",  "Tongue, Small",  "Tongue, Large"};
constexpr const char* kSpecialPurpose[] = {
    "Bowl, Crescent",    "Bowl, L",    "Bowl, T", "Bulb, Holiday",   "Bulb, Light",   "Constructionist 1",
    "Constructionist 2", "Corrugated", "Deco 1",  "Deco 2",          "Flare, Curved", "Flare, Straight",
    "Shrinkwrap",        "Thrashed",   "VexCave", "VexCave, Pouting"};
constexpr const char* kChiseled[] = {"Chiseled",
                                     "Chiseled, Beveled",
                                     "Chiseled, Double",
                                     "Chiseled, Small Lip",
                                     "Chiseled, Medium Lip",
                                     "Chiseled, Large Lip",
                                     "Chiseled, Rounded",
                                     "Chiseled, Steps"};

// The order sets the index bevelCategory takes: 0 is "Bevels", 7 is "Chiseled". std::size keeps
// each count in step when a name is added to a list. A new category needs kBevelCategoryCount
// raised too, as more entries than that do not compile.
const BevelCategory kCategories[kBevelCategoryCount] = {
    {"Bevels", kBevels, static_cast<int>(std::size(kBevels))},
    {"Inset Face", kInsetFace, static_cast<int>(std::size(kInsetFace))},
    {"Pipes and Half Pipes", kPipes, static_cast<int>(std::size(kPipes))},
    {"Sharp", kSharp, static_cast<int>(std::size(kSharp))},
    {"Stacks", kStacks, static_cast<int>(std::size(kStacks))},
    {"Woodwork", kWoodwork, static_cast<int>(std::size(kWoodwork))},
    {"Special Purpose", kSpecialPurpose, static_cast<int>(std::size(kSpecialPurpose))},
    {"Chiseled", kChiseled, static_cast<int>(std::size(kChiseled))},
};

// Index 60 gives "Pipe, Small" from kRenames; index 5 has no entry there and gives its stored
// name. The index is not checked, so it must lie below kBuiltInBevelCount, as it does in both
// loops below.
const char* menuNameOfIndex(int index) {
    for (const Rename& rename : kRenames)
        if (rename.libraryIndex == index) return rename.menuName;
    return builtInProfileNames()[index];
}

} // namespace

// The index must be from 0 to kBevelCategoryCount - 1. The reference is to a static table and
// stays valid for the whole run.
const BevelCategory& bevelCategory(int index) {
    return kCategories[index];
}

// A name the library lacks comes back as the very pointer passed in, so that result lives only as
// long as the caller's string. Null gives an empty string.
const char* bevelMenuName(const char* storedName) {
    if (storedName == nullptr) return "";
    const char* const* stored = builtInProfileNames();
    for (int i = 0; i < kBuiltInBevelCount; ++i)
        if (std::strcmp(stored[i], storedName) == 0) return menuNameOfIndex(i);
    return storedName;
}

// The reverse of bevelMenuName, comparing menu names rather than stored ones: "Pipe, Large"
// matches at index 61 through its rename, provided no earlier bevel bears that name. The stored
// name of a renamed bevel does not match at its own index. Null or an unknown name gives -1, which
// callers must test before using it as an index.
int bevelLibraryIndexOfMenuName(const char* menuName) {
    if (menuName == nullptr) return -1;
    for (int i = 0; i < kBuiltInBevelCount; ++i)
        if (std::strcmp(menuNameOfIndex(i), menuName) == 0) return i;
    return -1;
}
