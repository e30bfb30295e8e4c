// The sampled placements of an element: a copy is its own, a shared list is read by both until either changes it.
#include "animation/SampleList.h"

#include <gtest/gtest.h>

namespace {

Transform at(double x) {
    Transform t;
    t.setTranslate(Vector3{x, 0, 0});
    return t;
}

SampleList filled(int n) {
    SampleList list;
    for (int i = 0; i < n; ++i) list.append(at(i));
    return list;
}

TEST(SampleList, ACopyIsItsOwnAndASharedListParts) {
    SampleList original = filled(3);
    SampleList copy = original;
    EXPECT_FALSE(copy.sharesWith(original));
    SampleList shared;
    shared.share(original);
    EXPECT_TRUE(shared.sharesWith(original));
    EXPECT_EQ(shared.bytes(), original.bytes());
    // Each change leaves the other list as it was.
    shared.append(at(9));
    EXPECT_FALSE(shared.sharesWith(original));
    EXPECT_EQ(original.count(), 3);
    EXPECT_EQ(shared.count(), 4);
    EXPECT_DOUBLE_EQ(shared[3].translate().x, 9.0);
    shared.share(original);
    original.clear();
    EXPECT_TRUE(original.isEmpty());
    ASSERT_EQ(shared.count(), 3);
    EXPECT_DOUBLE_EQ(shared[2].translate().x, 2.0);
    original.append(at(5));
    EXPECT_EQ(original.count(), 1);
    EXPECT_EQ(shared.count(), 3);
    EXPECT_EQ(copy.count(), 3);
}

} // namespace
