// The bevel profile view of the material splits panel on a 400 x 300 frame: its range and extents, the badges'
// colours and places, the labels' colour on light and dark backgrounds, and the state it leaves behind.
#include <gtest/gtest.h>

#include "platform/gl/OpenGL.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "GLViewTestSupport.h"
#include "OutlineFixtures.h"
#include "OverlayTestSupport.h"
#include "RenderGLTestSupport.h"
#include "TraceRunSupport.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/Curve2.h"
#include "geometry/InputProfile2.h"
#include "render/gl/MaterialBadges.h"
#include "render/gl/ProfileViewEdit.h"
#include "render/gl/ProfileViewGL.h"
#include "render/gl/ViewDisplayState.h"
#include "render/gl/ViewTextGL.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "platform/sys/Sanitizers.h"

namespace {

using glview::Frame;

constexpr int kWidth = 400, kHeight = 300;
// The camera's ortho width of 300 over the frame's height.
constexpr double kU = 300.0 / kHeight;

using glview::outlineThrough;

DynArray<MtlInterval> twoIntervals(int first, int second) {
    DynArray<MtlInterval> list;
    list.append(MtlInterval{0.0, 0.5, first});
    list.append(MtlInterval{0.5, 1.0, second});
    return list;
}

class ProfileViewTest : public rendergl::SharedGroupTest {
public:
    void SetUp() override {
        rendergl::SharedGroupTest::SetUp();
        resizeWindow(kWidth, kHeight);
        glViewport(0, 0, kWidth, kHeight);
        reset();
    }
    // The fixture's style, profiles, camera and states as every test starts with them.
    void reset() {
        perim->profilePort().setProfile(outlineThrough({{0, 0}, {10, 20}, {10, 80}, {0, 100}}, false));
        perim->refreshInputProfile();
        hole->profilePort().setProfile(outlineThrough({{0, 0}, {6, 30}, {6, 70}, {0, 100}}, false));
        hole->refreshInputProfile();
        style->setTrackProfile(false); // the holes have a bevel of their own
        style->setPerimProfileByName("Perim");
        style->setHoleProfileByName("Hole");
        style->setTrackProperties(false);
        style->setKind(ObjectXStyle::kBevelled);
        style->setPerimIntervals(0, twoIntervals(0, 1));
        style->setHoleIntervals(0, twoIntervals(2, 3));
        style->setFrontMtlidx(6);
        style->setBackMtlidx(-1);
        object->setStyleByName("Style");
        camera->setMode(Camera::kLookAt);
        camera->setProjection(Camera::kOrthographic);
        camera->setOrthoWidth(300);
        edit = ProfileViewEdit();
        camera->setEye(Vector3(-20, 50, 500));
        camera->setTarget(Vector3(-20, 50, 0));
        camera->setClip(1, 5000);
        state = glview::viewState(kWidth, kHeight);
        state.clearColor = state.backgroundColor = RGBAColor{0, 0, 0, 1};
        state.color(ViewDisplayState::kWireColor) = RGBAColor{0, 0, 1, 1};
        edit.editedObject = style;
        edit.flags = ProfileViewEdit::kShowIntervals;
    }
    Frame drawn(ProfileViewEdit* with) {
        EXPECT_EQ(drawBevelProfileView(scene, state, *camera, object, with), 0);
        return glview::readFrame(kWidth, kHeight);
    }
    // The window pixel of a view point, through the matrices the view left.
    static void pixelOf(double x, double y, double z, int& px, int& py) {
        GLdouble model[16], projection[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        px = static_cast<int>(std::floor(wx + 0.5)), py = static_cast<int>(std::floor(wy + 0.5));
    }
    SceneX scene{"scene"};
    ObjectXStyle* style = new ObjectXStyle(&scene, "Style", 15);
    ProfileI* perim = new ProfileI(&scene, "Perim");
    ProfileI* hole = new ProfileI(&scene, "Hole");
    ObjectX* object = new ObjectX(&scene, "Title");
    CameraX* camera = new CameraX(&scene, "profile_cam");
    ViewDisplayState state;
    ProfileViewEdit edit;
};

// Each row: the set-up, and the range, units per pixel and label scale expected.
TEST_F(ProfileViewTest, RangeAndExtentsTable) {
    const struct {
        const char* what;
        void (*arrange)(ProfileViewTest&);
        bool withEdit;
        double minY, maxY, unitsPerPixel;
    } cases[] = {
        {"no edit state", [](ProfileViewTest&) {}, false, 0, 100, kU},
        {"an edit state without a style", [](ProfileViewTest& t) { t.edit.editedObject = nullptr; }, true, 0, 100, kU},
        {"ordinary extrusion", [](ProfileViewTest&) {}, true, 0, 100, kU},
        {"perspective camera", [](ProfileViewTest& t) { t.camera->setProjection(Camera::kPerspective); }, true, 0, 100,
         0},
        {"long, open shape: its ends widened by 25", [](ProfileViewTest& t) { t.style->setKind(ObjectXStyle::kLong); },
         true, -25, 125, kU},
        {"long, closed shape: its bounds widened by 25",
         [](ProfileViewTest& t) {
             t.style->setKind(ObjectXStyle::kLong);
             t.perim->profilePort().setProfile(outlineThrough({{0, 10.7}, {20, 10.7}, {20, 90.2}, {0, 90.2}}, true));
             t.perim->refreshInputProfile();
         },
         true, -15, 115, kU},
    };
    for (const auto& c : cases) {
        reset();
        c.arrange(*this);
        edit.minY = edit.maxY = -7;
        drawn(c.withEdit ? &edit : nullptr);
        EXPECT_DOUBLE_EQ(state.unitsPerPixel, c.unitsPerPixel) << c.what;
        if (c.unitsPerPixel == 0) {
            EXPECT_EQ(state.viewLeft, 0) << c.what;
            EXPECT_EQ(state.viewTop, 0) << c.what;
        } else {
            EXPECT_DOUBLE_EQ(state.viewLeft, -170) << c.what;
            EXPECT_DOUBLE_EQ(state.viewTop, 200) << c.what;
        }
        if (c.withEdit) {
            EXPECT_EQ(edit.minY, c.minY) << c.what;
            EXPECT_EQ(edit.maxY, c.maxY) << c.what;
        } else {
            EXPECT_EQ(edit.minY, -7) << "untouched";
        }
    }
}

// The face badges lie at (-H - 16.5, minY - 16u) and (-H - 16.5, maxY + 3u), unmirrored: index 6 and -1 both
// show the red cross badge, an interval's material 0 the green one.
TEST_F(ProfileViewTest, BadgeColoursAtTheirPlaces) {
    const Frame f = drawn(&edit);
    const double u = kU, h = 6.5 * u;
    int x, y;
    for (const double faceY : {0.0 - 16 * u, 100.0 + 3 * u}) {
        pixelOf(-h - 16.5, faceY, 0, x, y);
        // Two pixels in from the badge's left edge, half way up: inside the disc, off the cross.
        EXPECT_TRUE(f.isColor(x + 2, y + 6, 0.8f, 0, 0)) << faceY;
        EXPECT_TRUE(f.isColor(x + 6, y + 6, 1, 1, 1)) << "the cross's middle";
    }
    // The first perimeter interval's badge: the middle of the shape, 9.5 pixels off it against its normal,
    // mirrored to the left of x = -33.
    const CompositeCurve2& shape = perim->inputProfile()->shapes[0];
    Point2D normal;
    const Point2D q = shape.pointAtParameter(true, 0.25, &normal);
    const double length = std::hypot(normal.x, normal.y);
    const double bx = q.x - 9.5 * u * normal.x / length + h, by = q.y - 9.5 * u * normal.y / length - h;
    pixelOf(-33 - bx, by, 0, x, y);
    EXPECT_TRUE(f.isColor(x + 2, y + 6, 0, 0.6f, 0)) << "material 0 is green";
    // The digit 1 of material 0 is white in the badge's middle column.
    EXPECT_TRUE(f.isColor(x + 6, y + 6, 1, 1, 1));
}

// Points are 3 x 3 dots in (0, 0.3, 1): the perimeter's (10, 20) shows mirrored at (-43, 20), the hole's (6, 30)
// where it is.
TEST_F(ProfileViewTest, PointsShowAsDots) {
    edit.flags = ProfileViewEdit::kShowPoints;
    const Frame f = drawn(&edit);
    int x, y;
    for (const Point2D& p : {Point2D(-43, 20), Point2D(6, 30)}) {
        pixelOf(p.x, p.y, 0, x, y);
        EXPECT_TRUE(f.isColor(x, y, 0, 0.3f, 1)) << p.x;
        EXPECT_TRUE(f.isColor(x - 1, y - 1, 0, 0.3f, 1)) << p.x;
        EXPECT_FALSE(f.isColor(x + 3, y, 0, 0.3f, 1)) << p.x;
    }
}

TEST_F(ProfileViewTest, BadgePictures) {
    const struct {
        int material;
        uint8_t r, g;
    } cases[] = {{0, 0, 153}, {5, 0, 153}, {6, 204, 0}, {-1, 204, 0}, {100, 204, 0}};
    for (const auto& c : cases) {
        const uint8_t* p = materialBadgePixels(c.material) + (6 * kMaterialBadgeSize + 2) * 3;
        EXPECT_EQ(p[0], c.r) << c.material;
        EXPECT_EQ(p[1], c.g) << c.material;
    }
    EXPECT_NE(std::memcmp(materialBadgePixels(0), materialBadgePixels(1), 13 * 13 * 3), 0) << "digits differ";
    EXPECT_EQ(materialBadgePixels(6), materialBadgePixels(-1));
}

// "BACK" is centred under the profiles at x = -17, just below the back face line at y = 100: dark grey over a
// light background, white over a dark one. Its glyphs are small (the scale keeps the labels within the 33 units
// between the profiles), so a pixel counts when it is grey and nearer the text colour than the background.
TEST_F(ProfileViewTest, LabelColourFollowsTheBackground) {
    for (const float background : {1.0f, 0.0f}) {
        const float ink = background > 0.5f ? 0.15f : 1.0f;
        state.clearColor = state.backgroundColor = RGBAColor{background, background, background, 1};
        const Frame f = drawn(&edit);
        const double s = 33 / kU / 75, h16 = 16 * kU;
        const double width = s * textWidth(state, "BACK", true), bottom = 100 - 1.1 * s * h16;
        int x0, y0, x1, y1;
        pixelOf(-17 - 0.5 * width, bottom, 0, x0, y0);
        pixelOf(-17 + 0.5 * width, bottom + s * h16, 0, x1, y1);
        int inked = 0, wrong = 0; // wrong: coloured pixels, which no label draws
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float* p = f.at(x, y);
                const bool grey = std::fabs(p[0] - p[1]) < 0.02f && std::fabs(p[1] - p[2]) < 0.02f;
                if (std::fabs(p[0] - background) < 0.02f) continue;
                if (!grey) ++wrong;
                if (grey && std::fabs(p[0] - ink) < std::fabs(p[0] - background)) ++inked;
            }
        EXPECT_GT(inked, 10) << background;
        EXPECT_EQ(wrong, 0) << background;
    }
}

// The view sets unpacking and the stipple for its own pictures and lines; whoever uploads textures next in the
// context reads rows as before.
TEST_F(ProfileViewTest, PixelUnpackingAndStippleAreRestored) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 7);
    glLineStipple(3, 0x00FF);
    edit.flags |= ProfileViewEdit::kShowPoints;
    drawn(&edit);
    GLint alignment = 0, lsb = 1, rowLength = 0, factor = 0, pattern = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_LSB_FIRST, &lsb);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    EXPECT_EQ(alignment, 4);
    EXPECT_EQ(lsb, GL_FALSE);
    EXPECT_EQ(rowLength, 7);
    EXPECT_EQ(factor, 3);
    EXPECT_EQ(pattern, 0x00FF);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}

constexpr const char* kSubjectVariable = "KINEMORA_PROFILE_VIEW_TRACE_SUBJECT";

// Drawn only under the tracer: the ordinary view, the same with the hole tracking the perimeter's intervals, and
// a long extrusion zoomed out to 2 units per pixel, a flush between them.
TEST_F(ProfileViewTest, TraceSubject) {
    if (!std::getenv(kSubjectVariable)) GTEST_SKIP() << "run by ProfileViewTest.CallsOfTheView";
    drawn(&edit);
    glFlush();
    style->setTrackProperties(true);
    drawn(&edit);
    glFlush();
    style->setTrackProperties(false);
    style->setKind(ObjectXStyle::kLong);
    camera->setOrthoWidth(600);
    drawn(&edit);
    glFlush();
    reset();
    // A boundary of the perimeter dragged off the split at 0.5 to 0.3, carrying material 2.
    edit.flags = ProfileViewEdit::kShowIntervals | ProfileViewEdit::kDraggingBoundary;
    edit.side = ProfileViewEdit::kPerimeterSide;
    edit.shape = 0;
    edit.interval = 1;
    edit.dragParameter = 0.3;
    edit.dragPoint = Point2D(-40, 30);
    edit.dragDirection = Point2D(1, 0);
    edit.material = 2;
    edit.mode = ProfileViewEdit::kModeInterval;
    edit.perimeterSplits.push_back(ProfileSplitList{0, {0.5}});
    drawn(&edit);
    glFlush();
    // Material 4 being placed on the front face, the pointer at (-10, 50).
    edit = ProfileViewEdit();
    edit.editedObject = style;
    edit.flags = ProfileViewEdit::kShowIntervals | ProfileViewEdit::kPlacingMaterial;
    edit.mode = ProfileViewEdit::kModeFrontFace;
    edit.side = ProfileViewEdit::kNeitherSide;
    edit.shape = 0;
    edit.dragPoint = Point2D(-10, 50);
    edit.material = 4;
    drawn(&edit);
    glFlush();
}

std::vector<std::string> partsBetweenFlushes(const std::string& dump) {
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
        const size_t flush = dump.find("glFlush()", at);
        parts.push_back(dump.substr(at, flush == std::string::npos ? std::string::npos : flush - at));
        if (flush == std::string::npos) return parts;
        at = flush + 9;
    }
}

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The y values of the vertices at the labels' depth, in order.
std::vector<double> labelVertexYs(const std::string& part) {
    std::vector<double> ys;
    const std::string key = "glVertex3d(x = ";
    for (size_t at = part.find(key); at != std::string::npos; at = part.find(key, at + 1)) {
        const size_t end = part.find(')', at);
        const std::string call = part.substr(at, end - at);
        if (call.find("z = -1000") == std::string::npos) continue;
        const size_t y = call.find("y = ");
        ys.push_back(std::strtod(call.c_str() + y + 4, nullptr));
    }
    return ys;
}

TEST_F(ProfileViewTest, CallsOfTheView) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the tracer's preload cannot come before the address sanitizer";
#endif
    if (!gltrace::onPath("apitrace")) GTEST_SKIP() << "apitrace is not installed";
    const std::vector<std::string> parts =
        partsBetweenFlushes(gltrace::traceOfSubject(kSubjectVariable, "ProfileViewTest.TraceSubject"));
    ASSERT_EQ(parts.size(), 6u) << "no trace was written";
    // The guide lines dashed 0x0F0F; the unpacking for the badges; two intervals on each profile and the two
    // face badges, each a 13 x 13 picture at its raster position.
    gltrace::expectCallsInOrder(parts[0], {
                                              "glPixelStorei(pname = GL_UNPACK_LSB_FIRST, param = 1)",
                                              "glPixelStorei(pname = GL_UNPACK_ALIGNMENT, param = 1)",
                                              "glLineStipple(factor = 1, pattern = 3855)",
                                              "glRasterPos3d(x = -23, y = -16, z = 0)",
                                              "glDrawPixels(width = 13, height = 13, format = GL_RGB",
                                              "glRasterPos3d(x = -23, y = 103, z = 0)",
                                          });
    EXPECT_EQ(occurrences(parts[0], "glDrawPixels("), 6);
    // With the hole tracking the perimeter's intervals, it is dashed and has no badges of its own.
    EXPECT_EQ(occurrences(parts[1], "glDrawPixels("), 4);
    EXPECT_GT(occurrences(parts[1], "glLineStipple(factor = 1, pattern = 3855)"),
              occurrences(parts[0], "glLineStipple(factor = 1, pattern = 3855)"));
    // Zoomed out to 2 units per pixel on a long extrusion the labels are drawn at half size: 16 view units high.
    const std::vector<double> ys = labelVertexYs(parts[2]);
    ASSERT_GE(ys.size(), 4u);
    EXPECT_NEAR(ys[2] - ys[0], 16.0, 1e-9);
    // Dragging: the two intervals beside the boundary lose their badges; the merged stretch is drawn wide at
    // z = 5 under the carried material's badge, and a filled arrow (not on a split: kind 1) marks the pointer.
    gltrace::expectCallsInOrder(parts[3], {
                                              "glLineWidth(width = 3)",
                                              "glBegin(mode = GL_LINE_STRIP)",
                                              ", z = 5)",
                                              "glPopAttrib()",
                                              ", z = 1)",
                                              "glDrawPixels(",
                                              "glColor3f(red = 1, green = 0.2, blue = 0)",
                                              "glBegin(mode = GL_TRIANGLES)",
                                          });
    EXPECT_EQ(occurrences(parts[3], "glDrawPixels("), 5);
    // Placing a face material: the front face line highlighted, the badge at the pointer.
    gltrace::expectCallsInOrder(parts[4], {
                                              "glVertex3d(x = 0, y = 0, z = 5)",
                                              "glVertex3d(x = -33, y = 0, z = 5)",
                                              "glRasterPos3d(x = -10, y = 50, z = 1)",
                                              "glDrawPixels(",
                                          });
    EXPECT_EQ(occurrences(parts[4], "glDrawPixels("), 7);
}

} // namespace
