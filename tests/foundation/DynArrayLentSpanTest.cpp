// Arrays holding spans of one shared block: every way an array lets its span go gives exactly its one share back,
// the block is released once, by the last, and the elements an array keeps are those of its span.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

#include "foundation/DynArray.h"
#include "foundation/SharedElementBlock.h"

namespace {

int releases = 0;

void countRelease(SharedElementBlock* block) noexcept {
    ++releases;
    block->~SharedElementBlock();
    std::free(block);
}

// Spans of four ints each, element k of span s holding 10 s + k; the first three of each in use.
SharedElementBlock* makeBlock(uint32_t spans) {
    void* memory = std::malloc(sizeof(SharedElementBlock) + 4 * spans * sizeof(int));
    auto* block = new (memory) SharedElementBlock{{spans}, 4 * spans, countRelease};
    for (uint32_t k = 0; k < 4 * spans; ++k) block->elements<int>()[k] = int(10 * (k / 4) + k % 4);
    return block;
}

bool holds(const DynArray<int>& a, int span, int count) {
    if (a.count() != count) return false;
    for (int k = 0; k < count; ++k)
        if (a[k] != 10 * span + k) return false;
    return true;
}

} // namespace

TEST(DynArrayLentSpan, EveryWayOfLettingASpanGoGivesOneShareBack) {
    // Each case lets go of span 1 of three its own way and checks what the array holds afterwards.
    struct Case {
        const char* name;
        std::function<void(DynArray<int>&)> letGo;
        int countAfter;
    };
    const Case cases[] = {
        {"freed", [](DynArray<int>& a) { a.freeStorage(); }, 0},
        {"grown past its span", [](DynArray<int>& a) { a.append(13), a.append(14); }, 5},
        {"reserved larger", [](DynArray<int>& a) { a.reserve(40); }, 3},
        {"assigned a longer array",
         [](DynArray<int>& a) {
             DynArray<int> longer;
             for (int k = 0; k < 5; ++k) longer.append(10 + k);
             a = longer;
         },
         5},
        {"started over", [](DynArray<int>& a) { a.construct(2, 2); }, 0},
        {"moved out and the target freed", [](DynArray<int>& a) { DynArray<int> taken(std::move(a)); }, 0},
    };
    for (const Case& c : cases) {
        releases = 0;
        SharedElementBlock* block = makeBlock(3);
        DynArray<int> spans[3];
        for (int s = 0; s < 3; ++s) spans[s].lendSpan(block, 4 * s, 3, 4);
        EXPECT_EQ(spans[1].lender(), block) << c.name;
        EXPECT_EQ(spans[1].capacity(), 4) << c.name;
        EXPECT_EQ(spans[1].growStep(), 10) << c.name;
        c.letGo(spans[1]);
        EXPECT_EQ(spans[1].lender(), nullptr) << c.name;
        EXPECT_EQ(spans[1].count(), c.countAfter) << c.name;
        for (int k = 0; k < spans[1].count(); ++k) EXPECT_EQ(spans[1][k], 10 + k) << c.name;
        EXPECT_EQ(block->shares.load(), 2u) << c.name;
        spans[0].freeStorage();
        EXPECT_EQ(releases, 0) << c.name;
        EXPECT_TRUE(holds(spans[2], 2, 3)) << c.name;
        spans[2].freeStorage();
        EXPECT_EQ(releases, 1) << c.name;
    }
}

TEST(DynArrayLentSpan, EditsWithinTheSpanStayInItAndCopiesTakeBlocksOfTheirOwn) {
    releases = 0;
    {
        SharedElementBlock* block = makeBlock(2);
        DynArray<int> a, b;
        a.lendSpan(block, 0, 3, 4);
        b.lendSpan(block, 4, 3, 4);
        a.append(99); // the span's fourth place
        EXPECT_EQ(a.lender(), block);
        EXPECT_EQ(a[3], 99);
        a.removeAt(0, 1);
        a.setCount(2);
        EXPECT_EQ(a.lender(), block);
        DynArray<int> copy(b);
        DynArray<int> assigned;
        assigned = b;
        EXPECT_EQ(copy.lender(), nullptr);
        EXPECT_EQ(assigned.lender(), nullptr);
        EXPECT_TRUE(holds(copy, 1, 3));
        // A moved array takes its span, and its share, along.
        DynArray<int> moved(std::move(b));
        EXPECT_EQ(b.lender(), nullptr);
        EXPECT_EQ(moved.lender(), block);
        // Whoever takes shares over gives them back together.
        a.leaveSpanKeepingShare();
        moved.leaveSpanKeepingShare();
        EXPECT_EQ(a.count(), 0);
        EXPECT_EQ(releases, 0);
        block->dropShares(2);
        EXPECT_EQ(releases, 1);
        EXPECT_TRUE(holds(copy, 1, 3));
        EXPECT_TRUE(holds(assigned, 1, 3));
    }
    EXPECT_EQ(releases, 1);
}
