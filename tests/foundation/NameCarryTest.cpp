// Tests of NameCarry: a name carried into another table is the entry NameRef would find there, counted once per
// reference, and the counts all go back when the references and the carry go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/NameCarry.h"
#include "foundation/NameRef.h"
#include "foundation/NameTable.h"

namespace {

int countOf(NameTable& table, const char* name) {
    NameEntry* entry = table.find(name);
    return entry != nullptr ? entry->count : 0;
}

} // namespace

TEST(NameCarry, EachTakeIsTheTargetsEntryOfTheSameNameCountedOnce) {
    NameTable source(31), target(31);
    int member = 1;
    NameRef there(&target, "Glyph", &member);
    const NameRef sourceName(&source, "Glyph");
    const NameRef fresh(&source, "New one");
    {
        NameCarry carry(&target);
        NameRef first = carry.take(sourceName);
        NameRef second = carry.take(sourceName);
        NameRef third = carry.take(fresh);
        EXPECT_EQ(first.entry(), there.entry());
        EXPECT_EQ(second.entry(), there.entry());
        EXPECT_EQ(first.table(), &target);
        // A name the target already binds keeps its value; a new one is bound to nothing.
        EXPECT_EQ(first.target(), &member);
        EXPECT_STREQ(third.name(), "New one");
        EXPECT_EQ(third.target(), nullptr);
        // Three references and the carry's own.
        EXPECT_EQ(countOf(target, "Glyph"), 4);
        EXPECT_TRUE(carry.take(NameRef()).isEmpty());
    }
    EXPECT_EQ(countOf(target, "Glyph"), 1);
    EXPECT_EQ(target.find("New one"), nullptr) << "the last reference gone, the name is freed";
    EXPECT_EQ(countOf(source, "Glyph"), 1) << "the source's counts are left alone";
}

TEST(NameCarry, ManyMoreNamesThanExpectedAllFindTheirOwnEntries) {
    NameTable source(7), target(7);
    std::vector<NameRef> names;
    for (int i = 0; i < 1000; ++i) names.emplace_back(&source, ("L" + std::to_string(i)).c_str());
    NameCarry carry(&target, 3);
    std::vector<NameRef> taken;
    for (int round = 0; round < 2; ++round)
        for (const NameRef& name : names) taken.push_back(carry.take(name));
    for (int i = 0; i < 1000; ++i) {
        EXPECT_STREQ(taken[i].name(), names[i].name());
        EXPECT_EQ(taken[i].entry(), taken[1000 + i].entry());
        EXPECT_EQ(taken[i].entry(), target.find(names[i].name()));
    }
    EXPECT_EQ(countOf(target, "L999"), 3);
}
