// Tests of DynArray: default array is empty with step10; appends reallocate by the growth rule.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/AString.h"
#include "foundation/Bounds3.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/Transform.h"
#include "foundation/Vector3.h"

namespace {

// A stand-in for the element types of later subsystems that own storage and supply their own copy and
// destruction (material stacks, warp instances, motion paths): it counts what the array does with it.
struct Tracked {
    // The counters are shared by all Tracked objects, so a test must reset them before it creates
    // its first one.
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static inline int assigned = 0;
    Tracked() { ++constructed; }
    Tracked(const Tracked& other) : value(other.value) { ++constructed; }
    // Growth and append fill slots that are already constructed, so this operator is what carries
    // an element's own storage along.
    Tracked& operator=(const Tracked& other) {
        value = other.value;
        items = other.items;
        ++assigned;
        return *this;
    }
    ~Tracked() { ++destroyed; }
    static void resetCounts() { constructed = destroyed = assigned = 0; }
    int value = 0;
    DynArray<int> items; // owns storage, like a material stack's item list
};

} // namespace

TEST(DynArray, DefaultArrayIsEmptyWithStep10) {
    DynArray<int> a;
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(a.capacity(), 0);
    EXPECT_EQ(a.growStep(), 10);
    EXPECT_EQ(a.fromEnd(0), nullptr);
}

TEST(DynArray, AppendsReallocateByTheGrowthRule) {
    struct Step {
        int atElement, capacity, step;
    };
    // One row per reallocation: the element that triggers it, then the new capacity and step. In
    // these rows the step is a quarter of the capacity, rounded down and at least 10: 20 gives 10,
    // 60 gives 15, 90 gives 22.
    const Step expected[] = {{1, 10, 10}, {11, 20, 10}, {21, 40, 10}, {41, 60, 15}, {61, 90, 22}, {91, 132, 33}};
    DynArray<int> a;
    int next = 0;
    int lastCapacity = 0;
    for (int i = 1; i <= 132; ++i) {
        EXPECT_EQ(a.append(i), i - 1);
        if (a.capacity() != lastCapacity) {
            // Stops the test before a seventh reallocation could index past the six rows. The loop
            // ends at 132, exactly the last capacity, so none is due.
            ASSERT_LT(next, 6) << "unexpected reallocation at element " << i;
            EXPECT_EQ(i, expected[next].atElement);
            EXPECT_EQ(a.capacity(), expected[next].capacity);
            EXPECT_EQ(a.growStep(), expected[next].step);
            lastCapacity = a.capacity();
            ++next;
        }
    }
    EXPECT_EQ(next, 6);
    for (int i = 0; i < 132; ++i) ASSERT_EQ(a[i], i + 1);
}

TEST(DynArray, ReserveBelowCountOrAtCapacityChangesNothing) {
    DynArray<int> a;
    for (int i = 0; i < 45; ++i) a.append(i);
    ASSERT_EQ(a.capacity(), 60);
    ASSERT_EQ(a.growStep(), 15);
    // An unchanged address shows that neither request reallocated: 44 is below the count of 45,
    // and 60 equals the capacity.
    const int* block = a.data();
    a.reserve(44);
    a.reserve(60);
    EXPECT_EQ(a.data(), block);
    EXPECT_EQ(a.capacity(), 60);
    EXPECT_EQ(a.growStep(), 15);
    a.reserve(100);
    // An explicit reserve gets exactly the capacity asked for, and the step is worked out anew:
    // 100 / 4 = 25.
    EXPECT_EQ(a.capacity(), 100);
    EXPECT_EQ(a.growStep(), 25);
    EXPECT_EQ(a[44], 44);
}

TEST(DynArray, AssignmentReallocatesOnlyWhenTheSourceReachesTheCapacity) {
    DynArray<int> source(0, 7);
    for (int i = 0; i < 5; ++i) source.append(i);
    const int sourceStep = source.growStep();

    // The source holds 5 elements. A capacity of 5 would hold them, yet reaching the capacity
    // already replaces the block, and the source's step comes with it.
    DynArray<int> five(5, 3);
    const int* fiveBlock = five.data();
    five = source;
    EXPECT_NE(five.data(), fiveBlock);
    EXPECT_EQ(five.capacity(), 5);
    EXPECT_EQ(five.growStep(), sourceStep);

    // One spare slot is enough to keep the block, and then the target keeps its own step of 3 as
    // well.
    DynArray<int> six(6, 3);
    const int* sixBlock = six.data();
    six = source;
    EXPECT_EQ(six.data(), sixBlock);
    EXPECT_EQ(six.capacity(), 6);
    EXPECT_EQ(six.growStep(), 3);
    EXPECT_TRUE(six.equals(source));
    EXPECT_EQ(six.count(), 5);
}

TEST(DynArray, CopyConstructionAndCopyFrom) {
    DynArray<int> source;
    for (int i = 0; i < 13; ++i) source.append(i);
    DynArray<int> copy(source);
    // Copies are sized to the count, without the source's spare room. Copy construction takes over
    // the source's step, while copyFrom sets 128.
    EXPECT_EQ(copy.count(), 13);
    EXPECT_EQ(copy.capacity(), 13);
    EXPECT_EQ(copy.growStep(), source.growStep());
    DynArray<int> from = DynArray<int>::copyFrom(source);
    EXPECT_EQ(from.capacity(), 13);
    EXPECT_EQ(from.growStep(), 128);
    EXPECT_TRUE(from.equals(source));
    DynArray<int> empty;
    DynArray<int> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.data(), nullptr);
}

TEST(DynArray, FromEndRemoveAndInsert) {
    DynArray<int> a;
    for (int i = 0; i < 6; ++i) a.append(i * 10);
    EXPECT_EQ(*a.fromEnd(0), 50);
    EXPECT_EQ(*a.fromEnd(5), 0);
    // The arguments are first index and number of elements, so this removes 10 and 20.
    a.removeAt(1, 2);
    EXPECT_EQ((std::vector<int>(a.begin(), a.end())), (std::vector<int>{0, 30, 40, 50}));
    // The value comes first, then the index it follows: -1 puts 5 at the front, after which index
    // 2 is the 30 that 35 must follow.
    a.insertAfter(5, -1);
    a.insertAfter(35, 2);
    a.insertAfter(99, a.count() - 1);
    EXPECT_EQ((std::vector<int>(a.begin(), a.end())), (std::vector<int>{5, 0, 30, 35, 40, 50, 99}));
    a.insertAfter(-7, -20); // indices outside -1..count-1 land at the nearest end
    a.insertAfter(77, 1000);
    EXPECT_EQ(a[0], -7);
    EXPECT_EQ(*a.fromEnd(0), 77);
    a.removeAt(0, 1);
    a.removeAt(a.count() - 1, 1);
    // With both clamped inserts removed again, seven elements remain, so the cut range takes only
    // 50 and 99. Passing true also shrinks the block to the five left.
    a.removeAt(5, 100, true); // a range past the end is cut at the end
    EXPECT_EQ(a.count(), 5);
    EXPECT_EQ(a.capacity(), 5);
    // A value already present answers -1 and adds nothing; a new one answers the index it landed
    // at.
    EXPECT_EQ(a.appendUnique(35), -1);
    EXPECT_EQ(a.appendUnique(36), 5);
}

TEST(DynArray, SetCountGrowsAndShrinkingKeepsTheBlock) {
    DynArray<double> a;
    a.setCount(25);
    EXPECT_EQ(a.count(), 25);
    // Growth from empty rounds 25 up to a multiple of the step of 10.
    EXPECT_EQ(a.capacity(), 30);
    const double* block = a.data();
    a.setCount(3);
    EXPECT_EQ(a.data(), block);
    EXPECT_EQ(a.capacity(), 30);
}

TEST(DynArray, AppendingFromItsOwnBlockSurvivesReallocation) {
    DynArray<AString> a;
    a.append(AString::fromCString("first"));
    // The argument refers into the array's own block, which growth replaces at elements 11, 21 and
    // 41. The last append, a[40], is itself such an element, so its source must outlive the copy.
    for (int i = 0; i < 40; ++i) a.append(a[0]);
    EXPECT_STREQ(a[40].cString(), "first");
    DynArray<int> b;
    for (int i = 0; i < 10; ++i) b.append(i);
    // The block is full at 10, so this must grow while the source pointer still points into the
    // old block. The two doublings give 20 and then 40 elements, ending in 9.
    b.appendN(b.data(), b.count());
    b.appendAll(b);
    EXPECT_EQ(b.count(), 40);
    EXPECT_EQ(b[39], 9);
}

TEST(DynArray, GrowingStringsWithEmbeddedNulKeepsTheTextBeforeIt) {
    DynArray<AString> a;
    AString withNul;
    withNul.append("ab\0cd", 5);
    a.append(AString::fromCString("x"));
    // Fills the first block of 10 to the brim, so that the later append has to grow.
    a.setCount(10);
    a[9] = AString::fromCString("y");
    a[0] = AString::fromCString("p");
    // An element holding an embedded NUL, stored byte for byte, then moved by growth.
    a[1].assignCString("");
    a[1].append("ab\0cd", 5);
    // Confirms that all five bytes were stored, so the length of 2 seen below comes from the
    // growth and not from this append.
    ASSERT_EQ(a[1].length(), 5);
    a.append(AString::fromCString("z")); // grows: elements are copied by string assignment
    EXPECT_EQ(a[1].length(), 2);
    EXPECT_STREQ(a[1].cString(), "ab");
    EXPECT_STREQ(a[9].cString(), "y");
}

TEST(DynArray, ImpossiblyLargeRequestThrowsInsteadOfWrapping) {
    DynArray<Vector3> a;
    bool threwNull = false;
    try {
        a.reserve(200000000);
    } catch (void* thrown) {
        // The failure is signalled by throwing a null pointer; an exception of another type would
        // leave the handler and fail the test. The capacity and step must be as before the
        // request.
        threwNull = thrown == nullptr;
    }
    EXPECT_TRUE(threwNull);
    EXPECT_EQ(a.capacity(), 0);
    EXPECT_EQ(a.growStep(), 10);
}

TEST(DynArrayElements, BlocksHoldConstructedElementsCopiedByAssignmentAndDestroyedOnce) {
    Tracked::resetCounts();
    {
        DynArray<Tracked> a;
        Tracked t;
        t.items.append(7);
        for (int i = 0; i < 11; ++i) {
            t.value = i;
            a.append(t);
        }
        EXPECT_EQ(a.capacity(), 20);
        EXPECT_EQ(a[10].value, 10);
        EXPECT_EQ(a[3].items.count(), 1);
        // 1 stand-alone + 10 first block + 20 second block constructed; the first block destroyed.
        EXPECT_EQ(Tracked::constructed, 31);
        EXPECT_EQ(Tracked::destroyed, 10);
        // Eleven appends assign one element each, and growing at the eleventh assigns the ten
        // existing ones into the new block.
        EXPECT_EQ(Tracked::assigned, 11 + 10);
    }
    // Leaving the scope destroys the 20 slots of the second block, unused ones included, and the
    // stand-alone object: 10 + 21 = 31.
    EXPECT_EQ(Tracked::constructed, Tracked::destroyed);
}

TEST(DynArrayElements, NewBlocksStartInTheElementsDefaultState) {
    DynArray<Bounds3> boxes;
    boxes.reserve(3);
    // The count is still 0, so this reads a reserved slot directly: unused slots are constructed
    // too. An empty box has its minimum above its maximum.
    EXPECT_EQ(boxes.data()[2].xmin, 1e20);
    EXPECT_EQ(boxes.data()[2].ymax, -1e20);
    // allocateElements hands over a plain array of constructed elements that the caller must
    // release with delete[].
    Bounds3* block = DynArray<Bounds3>::allocateElements(4);
    EXPECT_EQ(block[3].zmax, -1e20);
    delete[] block;

    DynArray<Transform> transforms;
    transforms.setCount(2);
    EXPECT_STREQ(transforms[1].transformOrder(), "trs");
    EXPECT_STREQ(transforms[1].rotationOrder(), "xyz");
    transforms[0].setTranslate(Vector3(1, 2, 3));
    transforms.append(transforms[0]);
    EXPECT_EQ(transforms[2].translate().y, 2);

    DynArray<Matrix4> matrices;
    matrices.setCount(12); // grows: matrices are copied whole
    EXPECT_EQ(matrices.capacity(), 20);

    DynArray<int>* nested = DynArray<DynArray<int>>::allocateElements(2);
    EXPECT_EQ(nested[1].count(), 0);
    EXPECT_EQ(nested[1].growStep(), 10);
    delete[] nested;
}

TEST(DynArray, ConstructStartsTheArrayOver) {
    DynArray<int> a(12, 12);
    EXPECT_EQ(a.capacity(), 12);
    EXPECT_EQ(a.growStep(), 12);
    a.append(1);
    // Starting over drops the elements and the block. The arguments are capacity and step, and a
    // capacity of 0 allocates nothing.
    a.construct(0, 128);
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(a.capacity(), 0);
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.growStep(), 128);
    a.construct(5, 3);
    EXPECT_EQ(a.capacity(), 5);
    EXPECT_NE(a.data(), nullptr);
}

TEST(DynArray, UnbuiltRoomStartsOverAndSlotsAreBuiltAsTheyAreFilled) {
    DynArray<Transform> a(3, 10);
    a.setCount(2);
    a[0].setTranslate({1, 2, 3});
    // Unlike reserve, this discards the two existing elements. The new slots hold no constructed
    // elements until buildAt is called on them.
    a.reserveUnbuilt(1000);
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(a.capacity(), 1000);
    EXPECT_EQ(a.growStep(), growthrule::stepAfterReserve(1000));
    // Whatever a slot held, building it gives the default element, the orders of construction included.
    std::memset(static_cast<void*>(a.data() + 999), 0x5A, sizeof(Transform));
    // The index is bounded by the capacity, not the count, which is still 0 here. The reference
    // returned is the slot itself.
    Transform& built = a.buildAt(999);
    EXPECT_EQ(&built, a.data() + 999);
    EXPECT_TRUE(built.equals(Transform()));
    EXPECT_STREQ(built.transformOrder(), "trs");
    // Growing past the room copies the filled slots over like any block.
    a.buildAt(0).setTranslate({4, 5, 6});
    // Counts slot 0 as filled without resetting it, so the growth below has an element to carry
    // over; z is still 6 afterwards.
    a.setCount(1);
    a.reserve(2000);
    EXPECT_EQ(a[0].translate().z, 6.0);
    a.reserveUnbuilt(0);
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(a.capacity(), 0);
}

TEST(DynArray, ImpossiblyLargeUnbuiltRoomThrowsAndLeavesTheArray) {
    DynArray<Vector3> a(4, 10);
    a.setCount(4);
    EXPECT_ANY_THROW(a.reserveUnbuilt(INT32_MAX));
    // The count and capacity must survive the throw, so the size has to be refused before the old
    // block is given up.
    EXPECT_EQ(a.count(), 4);
    EXPECT_EQ(a.capacity(), 4);
}
