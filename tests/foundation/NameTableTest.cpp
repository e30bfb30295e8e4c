// Tests of NameTable: bucket counts and reservation; acquire counts and replaces only non null values.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "foundation/NameTable.h"

namespace {
// Only the addresses matter: they serve as two distinguishable non-null values.
int someValue = 1;
int otherValue = 2;
} // namespace

TEST(NameTable, BucketCountsAndReservation) {
    NameTable big(4093);
    EXPECT_EQ(big.bucketCount(), 4093);
    EXPECT_EQ(big.bucketCapacity(), 4100);
    NameTable none(0);
    EXPECT_EQ(none.bucketCount(), 0);
    EXPECT_EQ(none.bucketCapacity(), 0);
    // With no buckets there is nothing to index, so look-up and iteration must both answer null.
    EXPECT_EQ(none.find("x"), nullptr);
    EXPECT_EQ(none.first(), nullptr);
    // A table without buckets still takes names rather than dividing by zero.
    NameEntry* entry = none.acquire("x", &someValue);
    EXPECT_EQ(none.find("x"), entry);
    none.release(entry);
}

TEST(NameTable, AcquireCountsAndReplacesOnlyNonNullValues) {
    NameTable table(17);
    NameEntry* entry = table.acquire("Box", &someValue);
    EXPECT_EQ(entry->count, 1);
    EXPECT_EQ(entry->keyPointer, entry->key);
    // A null value still adds a reference but keeps the stored value. The same entry comes back
    // each time, and its count goes 1, 2, 3 over the three calls.
    EXPECT_EQ(table.acquire("Box", nullptr), entry);
    EXPECT_EQ(entry->count, 2);
    EXPECT_EQ(entry->value, &someValue);
    table.acquire("Box", &otherValue);
    EXPECT_EQ(entry->value, &otherValue);
    EXPECT_EQ(entry->count, 3);
}

TEST(NameTable, ReleaseFreesAtZeroAndIgnoresReleasedEntries) {
    NameTable table(17);
    NameEntry* twice = table.acquire("twice");
    table.acquire("twice");
    // True means references remain. False covers both the release that frees the entry and a call
    // that had nothing to release.
    EXPECT_TRUE(table.release(twice));
    EXPECT_EQ(table.find("twice"), twice);
    EXPECT_FALSE(table.release(twice));
    EXPECT_EQ(table.find("twice"), nullptr);
    EXPECT_FALSE(table.release(nullptr));
    NameEntry* kept = table.acquire("kept");
    kept->count = 0; // an entry already released by its holders
    // A count of 0 is neither taken below zero nor treated as a last reference: the entry stays in
    // the table.
    EXPECT_FALSE(table.release(kept));
    EXPECT_EQ(table.find("kept"), kept);
    // The count is restored so that the next release is a real last one and frees the entry.
    kept->count = 1;
    table.release(kept);
}

TEST(NameTable, ContainsWithAndWithoutCaseAndValue) {
    NameTable table(4093);
    NameEntry* box = table.acquire("box", &someValue);
    // The second argument asks for exact case, the third for an entry whose value is not null; the
    // answer is 1 or 0.
    EXPECT_EQ(table.contains("BOX", false, true), 1);
    EXPECT_EQ(table.contains("BOX", true, false), 0);
    EXPECT_EQ(table.contains("box", true, true), 1);
    box->value = nullptr;
    EXPECT_EQ(table.contains("BOX", false, true), 0);
    EXPECT_EQ(table.contains("BOX", false, false), 1);
    // Among names equal but for case, the one with a value answers.
    NameEntry* shout = table.acquire("BOX", &otherValue);
    EXPECT_EQ(table.contains("Box", false, true), 1);
    EXPECT_EQ(table.contains("Box", true, true), 0);
    table.clearValue(shout);
    // Both spellings are still in the table, but neither has a value now.
    EXPECT_EQ(table.contains("Box", false, true), 0);
    table.release(shout);
    table.release(box);
}

TEST(NameTable, KeysAreExactAndLongNamesStoredWhole) {
    NameTable table(4093);
    NameEntry* empty = table.acquire("");
    NameEntry* lower = table.acquire("a");
    NameEntry* upper = table.acquire("A");
    // The empty string is a name like others and gets its own entry.
    EXPECT_NE(empty, lower);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(table.count(), 3);
    const std::string long255(255, 'n');
    NameEntry* longName = table.acquire(long255.c_str());
    EXPECT_EQ(std::string(longName->key), long255);
    // A longer name is cut at 255 characters and so names the same entry.
    const std::string long300(300, 'n');
    EXPECT_EQ(table.acquire(long300.c_str()), longName);
    // longName is listed twice because the 300-character name took a second count on it.
    for (NameEntry* e : {empty, lower, upper, longName, longName}) table.release(e);
    EXPECT_EQ(table.count(), 0);
}

// Each entry stores its name at the name's own length: every length up to the limit keeps its exact text through
// renames and case-insensitive look-ups, and a name past the limit is cut there.
TEST(NameTable, NamesOfEveryLengthKeepTheirTextThroughRenamesAndLookups) {
    NameTable table(7);
    std::vector<NameEntry*> entries;
    for (int length = 0; length <= 300; ++length) {
        std::string name;
        // The letters repeat from 'a' to 'z', so every shorter name is a prefix of the longer
        // ones. A comparison that stopped early would return the wrong entry.
        for (int i = 0; i < length; ++i) name += char('a' + i % 26);
        const std::string kept = name.substr(0, 255);
        NameEntry* entry = table.acquire(name.c_str(), &someValue);
        ASSERT_EQ(std::string(entry->key), kept) << length;
        EXPECT_EQ(entry->keyPointer, entry->key);
        // entries[i] is the name of length i. Lengths 256 to 300 return the 255-character entry
        // again, which ends with 1 + 45 = 46 counts.
        if (length <= 255) entries.push_back(entry);
        std::string upper = kept;
        // The cast keeps the argument in the range std::toupper accepts, even where char is
        // signed.
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(table.contains(upper.c_str(), false, true), 1) << length;
        EXPECT_EQ(table.find(kept.c_str()), entry) << length;
    }
    EXPECT_EQ(table.count(), 256);
    // A rename moves the text to an entry of the new name's length.
    const std::string renamed(200, 'r');
    ASSERT_EQ(table.rename(entries[3], renamed.c_str()), 0);
    EXPECT_EQ(std::string(table.find(renamed.c_str())->key), renamed);
    // The renamed entry is out of the table but still holds the test's count, so its old key can
    // be read here.
    EXPECT_EQ(table.find(entries[3]->key), nullptr);
    // Names that shared a bucket with a freed one are still found, exactly and ignoring case.
    for (size_t i = 0; i < entries.size(); ++i) {
        table.release(entries[i]);
        // The look-ups over all remaining names run only after every eighth release, because doing
        // them each time would make the test slow.
        if (i % 8 != 0 || i == 255) continue;
        for (size_t j = i + 1; j < entries.size(); ++j) {
            // entries[3] was renamed, so its old key is rightly not found; this matters only in
            // the pass for i = 0.
            if (j == 3) continue;
            EXPECT_EQ(table.find(entries[j]->key), entries[j]) << i << " " << j;
            EXPECT_EQ(table.contains(entries[j]->key, false, true), 1) << i << " " << j;
        }
    }
    // The lengths past the limit were acquired again on the 255-character entry.
    for (int extra = 256; extra <= 300; ++extra) table.release(entries[255]);
    EXPECT_EQ(table.count(), 0);
}

TEST(NameTable, IterationVisitsEveryLinkedEntryOnce) {
    NameTable table(7);
    std::set<std::string> names;
    for (int i = 0; i < 50; ++i) {
        names.insert("member." + std::to_string(i));
        table.acquire(("member." + std::to_string(i)).c_str());
    }
    std::set<std::string> seen;
    // insert reports false for a name seen before, which catches a double visit; the comparison of
    // the sets catches a missed one.
    for (NameEntry* e = table.first(); e; e = table.next()) EXPECT_TRUE(seen.insert(e->key).second);
    EXPECT_EQ(seen, names);
    EXPECT_EQ(table.next(), nullptr);
    // Entries are released only after the walk, by name, so that no entry is freed while the
    // iteration stands on it.
    for (const std::string& name : names) table.release(table.find(name.c_str()));
}

TEST(NameRef, RenameForwardsEveryReferenceAsTheCountsMove) {
    NameTable table(4093);
    NameEntry* box;
    {
        NameRef first(&table, "Box", &someValue);
        NameRef second(first);
        NameRef third(first);
        box = table.find("Box");
        ASSERT_EQ(box->count, 3);

        // The old entry leaves the table but keeps its three counts, one for each reference. It
        // forwards to the new entry, whose single count belongs to that forward link.
        EXPECT_EQ(table.rename(box, "Lid"), 0);
        NameEntry* lid = table.find("Lid");
        ASSERT_NE(lid, nullptr);
        EXPECT_EQ(lid->count, 1);
        EXPECT_EQ(lid->value, &someValue);
        EXPECT_EQ(table.find("Box"), nullptr);
        EXPECT_EQ(table.count(), 1);
        EXPECT_EQ(table.first(), lid);
        EXPECT_EQ(table.next(), nullptr);

        // Using a reference resolves it: its count moves from the old entry to the new one, so
        // 'Box' goes from 3 to 2 and 'Lid' from 1 to 2.
        EXPECT_STREQ(first.name(), "Lid");
        EXPECT_EQ(box->count, 2);
        EXPECT_EQ(lid->count, 2);
        EXPECT_EQ(second.target(), &someValue);
        EXPECT_EQ(box->count, 1);
        EXPECT_EQ(lid->count, 3);
        EXPECT_TRUE(third.equals(first)); // the last move frees 'Box'
        // The third reference adds one count, and freeing 'Box' drops the forward link's, so the
        // total stays 3. The box pointer must not be read after this.
        EXPECT_EQ(lid->count, 3);

        // A new 'Box' is a separate entry; the earlier rename does not redirect it to 'Lid'.
        NameRef fresh(&table, "Box");
        EXPECT_NE(fresh.entry(), lid);
        EXPECT_EQ(fresh.target(), nullptr);
    }
    EXPECT_EQ(table.count(), 0);
}

TEST(NameRef, ReferencesDroppedBeforeResolvingStillFreeTheOldEntry) {
    NameTable table(31);
    {
        NameRef a(&table, "Old", &someValue);
        NameRef b(a);
        table.rename(table.find("Old"), "New");
    } // neither reference was used after the rename
    // The two drops bring the old entry to 0. Freeing it releases the link's count on "New", which
    // was the only one, so that goes too.
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.find("New"), nullptr);
}

TEST(NameRef, AssignmentMovesCountsAndSelfAssignmentChangesNothing) {
    NameTable table(31);
    NameRef a(&table, "a");
    NameRef b(&table, "b");
    NameEntry* ea = table.find("a");
    NameEntry* eb = table.find("b");
    a = b;
    EXPECT_EQ(table.find("a"), nullptr); // its only count was released
    EXPECT_EQ(eb->count, 2);
    // Self-assignment must leave the count balanced: no extra reference taken and none lost.
    a = a;
    EXPECT_EQ(eb->count, 2);
    (void)ea;
    NameRef empty;
    EXPECT_STREQ(empty.name(), "");
    EXPECT_EQ(empty.target(), nullptr);
    // Assigning an empty reference gives up the count b held, leaving only the one held by a.
    b = empty;
    EXPECT_EQ(eb->count, 1);
    EXPECT_TRUE(b.isEmpty());
    NameRef noTable(nullptr, "x");
    EXPECT_TRUE(noTable.isEmpty());
}

TEST(NameRef, ChainsOfRenamesAreFollowed) {
    NameTable table(31);
    NameRef ref(&table, "one", &someValue);
    table.rename(table.find("one"), "two");
    table.rename(table.find("two"), "three");
    // One use follows both links. Moving the count off "one" frees it, which frees "two" in turn
    // and drops its link on "three", leaving the reference's own count.
    EXPECT_STREQ(ref.name(), "three");
    EXPECT_EQ(table.find("three")->count, 1);
    table.rename(table.find("three"), "three"); // its own name: nothing changes
    EXPECT_STREQ(ref.name(), "three");
    EXPECT_EQ(table.count(), 1);
}

TEST(NameTable, ParallelAcquiresCountEveryReference) {
    NameTable table(4093);
    constexpr int names = 64;
    constexpr int rounds = 200;
#pragma omp parallel for num_threads(8)
    // 12800 acquires compete for 64 names. An unguarded count or insertion could lose references
    // or create a name twice, and the checks below would show it.
    for (int i = 0; i < names * rounds; ++i) table.acquire(("shared." + std::to_string(i % names)).c_str(), &someValue);
    EXPECT_EQ(table.count(), names);
    for (NameEntry* e = table.first(); e; e = table.next()) EXPECT_EQ(e->count, rounds) << e->key;
    for (int i = 0; i < names; ++i) {
        NameEntry* e = table.find(("shared." + std::to_string(i)).c_str());
        // The references have no holders to release them, so the count is set to 1 and a single
        // release frees the entry.
        e->count = 1;
        table.release(e);
    }
}

TEST(NameTable, AHundredThousandNamesStayFoundExactlyAndIgnoringCase) {
    NameTable table(4093);
    constexpr int names = 100000;
    std::vector<NameEntry*> entries;
    for (int i = 0; i < names; ++i)
        entries.push_back(table.acquire(("Object" + std::to_string(i)).c_str(), &someValue));
    EXPECT_EQ(table.count(), names);
    EXPECT_GT(table.bucketCount(), 4093); // the chains stay short
    // A stride of 997 samples 101 names spread over the whole range instead of testing all of
    // them.
    for (int i = 0; i < names; i += 997) {
        const std::string name = "Object" + std::to_string(i);
        EXPECT_EQ(table.find(name.c_str()), entries[i]);
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(table.contains(upper.c_str(), false, true), 1) << upper;
        EXPECT_EQ(table.contains(upper.c_str(), true, true), 0) << upper;
    }
    // Renamed and released names leave the case index with the table.
    table.rename(entries[5], "Lid");
    EXPECT_EQ(table.contains("OBJECT5", false, false), 0);
    EXPECT_EQ(table.contains("LID", false, true), 1);
    table.clearValue(table.find("Lid"));
    EXPECT_EQ(table.contains("LID", false, true), 0);
    EXPECT_EQ(table.contains("LID", false, false), 1);
    table.release(entries[5]); // the renamed entry's last count, and with it the forward link's on "Lid"
    EXPECT_EQ(table.contains("LID", false, false), 0);
    table.release(entries[7]);
    EXPECT_EQ(table.contains("object7", false, false), 0);
    // Only Object5, as "Lid", and Object7 are gone; the rename by itself left the number of names
    // unchanged.
    EXPECT_EQ(table.count(), names - 2);
}

TEST(NameRef, ArraysOfReferencesCountExactlyAcrossGrowthInsertionAndRemoval) {
    NameTable table(17);
    NameEntry* box = table.acquire("Box", &someValue); // the test's own count
    NameEntry* lid = table.acquire("Lid", &someValue);
    {
        DynArray<NameRef> refs;
        for (int i = 0; i < 100; ++i) // past several growth steps
            refs.append(NameRef(&table, "Box", nullptr));
        // 100 references in the array and the test's own; the temporaries passed to append have
        // given theirs back.
        EXPECT_EQ(box->count, 101);
        refs.insertAfter(NameRef(&table, "Lid", nullptr), 4);
        // Index -1 inserts at the front. The first "Lid", placed at 5 by the insertion after 4, is
        // thereby pushed to 6.
        refs.insertAfter(NameRef(&table, "Lid", nullptr), -1);
        EXPECT_EQ(lid->count, 3);
        EXPECT_EQ(box->count, 101);
        EXPECT_STREQ(refs[0].name(), "Lid");
        EXPECT_STREQ(refs[6].name(), "Lid");
        refs.removeAt(6, 1, false);
        EXPECT_EQ(lid->count, 2);
        refs.removeAt(10, 50, false);
        // Fifty "Box" references are removed, so 101 becomes 51: 50 still in the array and the
        // test's own.
        EXPECT_EQ(box->count, 51);
        refs.removeAt(0, 1, true);
        EXPECT_EQ(lid->count, 1);
        DynArray<NameRef> copy = refs;
        // The copy takes a count for each of its 50 elements, 51 + 50 = 101, and emptying it must
        // give them all back.
        EXPECT_EQ(box->count, 101);
        copy.setCount(0);
        EXPECT_EQ(box->count, 51);
        refs.clear();
        EXPECT_EQ(box->count, 1);
    }
    EXPECT_EQ(box->count, 1);
    EXPECT_EQ(lid->count, 1);
    table.release(box);
    table.release(lid);
}
