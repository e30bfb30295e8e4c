// Tests of ObjAttributeDictionary: ids in order of first insertion; group lists are sorted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/ObjAttributeDictionary.h"

namespace {

// Keeps the order of the list, so a test decides in which order names are first seen.
DynArray<AString> names(std::initializer_list<const char*> list) {
    DynArray<AString> out;
    for (const char* name : list) out.append(AString::fromCString(name));
    return out;
}

} // namespace

TEST(ObjAttributeDictionary, IdsInOrderOfFirstInsertion) {
    auto dictionary = std::make_unique<ObjAttributeDictionary>();
    EXPECT_EQ(dictionary->internMaterial("red"), 0);
    EXPECT_EQ(dictionary->internMaterial("blue"), 1);
    EXPECT_EQ(dictionary->internMaterial("red"), 0);
    EXPECT_EQ(dictionary->internMaterial("Red"), 2); // exact bytes
    EXPECT_STREQ(dictionary->materialName(1).cString(), "blue");
    EXPECT_EQ(dictionary->internGroupName("red"), 0); // its own collection
    EXPECT_EQ(dictionary->internAttributeSet(0, 1, -3), 0);
    // The sign of the smoothing value is part of the key: -3 and 3 are different sets, while the
    // repeated -3 finds the first one again.
    EXPECT_EQ(dictionary->internAttributeSet(0, 1, 3), 1);
    EXPECT_EQ(dictionary->internAttributeSet(0, 1, -3), 0);
    EXPECT_EQ(dictionary->attributeSet(1).smoothing, 3);
}

TEST(ObjAttributeDictionary, GroupListsAreSorted) {
    auto dictionary = std::make_unique<ObjAttributeDictionary>();
    ObjAttributeState state(dictionary.get());
    // This first call interns the names, so wheel, car and front get the group ids 0, 1 and 2.
    state.setGroups(names({"wheel", "car", "front"}));
    const int first = state.attributeSetId();
    state.setGroups(names({"front", "wheel", "car"}));
    // The same three ids in another order sort to the same list, and so give the same attribute
    // set.
    EXPECT_EQ(state.attributeSetId(), first);
    DynArray<AString> back;
    state.groupNames(back);
    ASSERT_EQ(back.count(), 3);
    // In list order: ids ascending, that is order of first interning.
    EXPECT_STREQ(back[0].cString(), "wheel");
    EXPECT_STREQ(back[2].cString(), "front");
    DynArray<int> partial;
    partial.append(2);
    EXPECT_NE(dictionary->internGroupList(partial), first);
}

TEST(ObjAttributeDictionary, CollidingNamesKeepTheirOwnIds) {
    auto dictionary = std::make_unique<ObjAttributeDictionary>();
    // Find two different names with the same hash.
    std::string a, b;
    // Hashes lie below 4096, so among the 4097 names "m0" to "m4096" two must share one. The
    // search therefore succeeds long before the outer limit.
    for (int i = 0; i < 100000 && b.empty(); ++i) {
        const std::string candidate = "m" + std::to_string(i);
        for (int j = 0; j < i && j < 5000; ++j) {
            const std::string other = "m" + std::to_string(j);
            if (dictionary->nameHash(other.c_str()) == dictionary->nameHash(candidate.c_str())) {
                a = other;
                b = candidate;
                break;
            }
        }
    }
    ASSERT_FALSE(b.empty());
    const int idA = dictionary->internMaterial(a.c_str());
    const int idB = dictionary->internMaterial(b.c_str());
    EXPECT_NE(idA, idB);
    // Both names are now stored under one hash, so finding each again depends on comparing the
    // text and not just the hash.
    EXPECT_EQ(dictionary->internMaterial(a.c_str()), idA);
    EXPECT_EQ(dictionary->internMaterial(b.c_str()), idB);
}

TEST(ObjAttributeDictionary, HighBytesHashInRange) {
    auto dictionary = std::make_unique<ObjAttributeDictionary>();
    // Bytes from 0x80 up are negative where char is signed; used unconverted, they could push a
    // hash below zero.
    const char name[] = "\x80\xff\xc3\xa9t\xe9";
    const int h = dictionary->nameHash(name);
    EXPECT_GE(h, 0);
    EXPECT_LT(h, 4096);
    const int id = dictionary->internGroupName(name);
    EXPECT_EQ(dictionary->internGroupName(name), id);
}

TEST(ObjAttributeState, ReportsChangesOnlyBetweenDifferentSets) {
    auto dictionary = std::make_unique<ObjAttributeDictionary>();
    ObjAttributeState reader(dictionary.get());
    EXPECT_STREQ(reader.materialName().cString(), "");
    // Asking for the id interns the current state, so each of these three ids stands for one more
    // step: nothing set, then a material, then smoothing as well.
    const int plain = reader.attributeSetId();
    reader.setMaterial("steel");
    const int steel = reader.attributeSetId();
    reader.setSmoothing(2);
    const int smooth = reader.attributeSetId();

    ObjAttributeState writer(dictionary.get());
    EXPECT_FALSE(writer.groupsChanged() || writer.materialChanged() || writer.smoothingChanged());
    writer.load(plain);
    // The empty set equals the state a new object starts in, so loading it is no change.
    EXPECT_FALSE(writer.groupsChanged() || writer.materialChanged() || writer.smoothingChanged());
    writer.load(steel);
    EXPECT_TRUE(writer.materialChanged());
    EXPECT_FALSE(writer.smoothingChanged());
    EXPECT_STREQ(writer.materialName().cString(), "steel");
    writer.load(smooth);
    // The flags compare with the set loaded just before: steel and smooth share their material and
    // differ only in smoothing.
    EXPECT_FALSE(writer.materialChanged());
    EXPECT_TRUE(writer.smoothingChanged());
    EXPECT_EQ(writer.smoothing(), 2);
    writer.load(smooth);
    // Loading the same set again clears the flag that the previous load raised.
    EXPECT_FALSE(writer.smoothingChanged());
    writer.load(999); // unknown id: nothing changes
    EXPECT_EQ(writer.smoothing(), 2);
    EXPECT_FALSE(writer.materialChanged());
}
