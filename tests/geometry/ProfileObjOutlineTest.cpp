// Outlines named by "infileObj" inside a profile block: read only as OBJ files, one closed path per polygon.

#include "CurveTestSupport.h"

#include "geometry/InputProfile2.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace curvetest;

namespace {

int readProfileNaming(const std::string& path, InputProfile2& profile) {
    return readBlockText("begin InputProfile2 infileObj \"" + path + "\" end InputProfile2\n", profile);
}

} // namespace

TEST(ProfileObjOutlines, OneTriangleGivesOneClosedPath) {
    TempFile obj("tri");
    obj.write("# a triangle\nv 0 0 0\nv 4 0 1\nv 0 3 0\nf 1 2 3\n");
    InputProfile2 profile;
    ASSERT_EQ(readProfileNaming(obj.path(), profile), 0);
    ASSERT_EQ(profile.shapes.count(), 1);
    const CompositeCurve2& path = profile.shapes[0];
    EXPECT_EQ(path.closed, 1);
    ASSERT_EQ(path.curves.count(), 1);
    const Curve2& c = path.curves[0];
    EXPECT_EQ(c.type, Curve2::Linear);
    EXPECT_EQ(c.flags, Curve2::closedCurve);
    ASSERT_EQ(c.pointCount(), 4); // the three corners and the return to the first
    EXPECT_EQ(c.points[1].x, 4);
    EXPECT_EQ(c.points[3].x, 0);
    EXPECT_DOUBLE_EQ(c.length, 4 + 5 + 3);
}

TEST(ProfileObjOutlines, EveryPolygonRecordBecomesAPath) {
    TempFile obj("two");
    obj.write("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\ng a\nusemtl red\nf 1 2 3 4\ns off\nvt 0.5 0.5\nl -4/1 -2\np 3\r\nf "
              "1 9 2\n");
    InputProfile2 profile;
    ASSERT_EQ(readProfileNaming(obj.path(), profile), 0);
    // The face, the line and the point set; the face naming vertex 9 is skipped.
    ASSERT_EQ(profile.shapes.count(), 3);
    EXPECT_EQ(profile.shapes[0].curves[0].pointCount(), 5);
    EXPECT_TRUE(profile.shapes[0].isClosed());
    EXPECT_EQ(profile.shapes[1].curves[0].points[1].y, 1);
    EXPECT_EQ(profile.shapes[2].curves[0].pointCount(), 1);
}

TEST(ProfileObjOutlines, OnlyReadableRegularFilesAreRead) {
    InputProfile2 profile;
    EXPECT_EQ(readProfileNaming("/nonexistent/outline.obj", profile), -1);
    EXPECT_EQ(readProfileNaming("/tmp", profile), -1);
    EXPECT_EQ(readProfileNaming("/dev/zero", profile), -1);
    EXPECT_EQ(profile.shapes.count(), 0);
    // Whatever a readable file holds, it is taken only as OBJ text.
    TempFile garbage("bin");
    static const char binary[] = "\x7f"
                                 "ELF\0\0f 1 2 3\nv 1e999 nan\n";
    garbage.write(std::string(binary, sizeof binary - 1));
    EXPECT_EQ(readProfileNaming(garbage.path(), profile), 0);
    EXPECT_EQ(profile.shapes.count(), 0);
}
