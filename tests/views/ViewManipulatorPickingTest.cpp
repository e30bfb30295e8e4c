// Picking and the rubber band over a title of 5,000 letter-sized squares, against an OSMesa render of the same
// camera in which every square has its index as its colour: a click names the square the render shows under
// the pixel, a band selects exactly the squares with pixels inside it, and locked or unpickable squares never
// come back.
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ManipulatorFixture.h"
#include "geometry/PackedObjDB.h"
#include "tests/support/FlatMeshGL.h"

using manipulatortest::ManipulatorFixture;

namespace {

// 100 columns by 50 rows give the 5,000 squares. Index is row * kColumns + column, so "g2_5" is
// number 205.
constexpr int kColumns = 100, kRows = 50;

// A square's position in glyphs is the key that ties everything together: indexRender() draws it
// as a colour, shownAt() and shownIn() read it back from pixels, and selected() finds it from the
// scene's selection. The tests can then compare plain integers.
class ManipulatorPicking : public ManipulatorFixture {
protected:
    void SetUp() override {
        ManipulatorFixture::SetUp();
        camera->setMode(Camera::kOrbit);
        camera->setDistance(80.0);
        camera->setTumbleLeftRight(12.0);
        camera->setTumbleUpDown(-18.0);
        camera->setAspect(static_cast<double>(kWidth) / kHeight);
        char name[32];
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                std::snprintf(name, sizeof name, "g%d_%d", row, column);
                // Positions are one unit apart, from -50 to 49 across and -25 to 24 up. Appending
                // row by row is what fixes the index.
                glyphs.push_back(square(name, 0.8, Vector3(column - kColumns / 2.0, row - kRows / 2.0, 0.0)));
            }
        manipulator->setMode(ViewManipulator::kModeObjects);
        manipulator->setTool(ViewManipulator::kToolRubberBand);
    }
    void TearDown() override {
        glyphs.clear();
        ManipulatorFixture::TearDown();
    }
    // Index + 1 of the square drawn at each pixel, rows from the bottom; the frame's edges on the pixel centres
    // of the first and last columns and rows, as a pick reads the view.
    std::vector<int> indexRender() {
        // OSMesa draws straight into this buffer, four bytes to a pixel, so it has to stay alive
        // and unresized while the context is current.
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
        if (!context || !OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, kWidth, kHeight)) return {};
        glViewport(0, 0, kWidth, kHeight);
        // Background pixels decode to 0, which no square uses because ids start at 1.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // Dithering may alter colour bytes, and one changed bit would name another square.
        glDisable(GL_DITHER);
        const double n = camera->nearClip(), f = camera->farClip();
        // Half the width of the view at the near plane, by similar triangles: an aperture of 36, a
        // lens of 50 and a near distance of 1 give 0.36.
        const double halfWidth = camera->aperture() * n / (2.0 * camera->lens());
        const double halfHeight = halfWidth / camera->aspect();
        // Widens the frustum by half a pixel on each side. With 5 pixels and a half width of 2 the
        // pad is 2 / 4 = 0.5, the frustum runs from -2.5 to 2.5, and the pixel centres fall on -2,
        // -1, 0, 1 and 2.
        const double padX = halfWidth / (kWidth - 1), padY = halfHeight / (kHeight - 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-halfWidth - padX, halfWidth + padX, -halfHeight - padY, halfHeight + padY, n, f);
        Matrix4 view;
        Matrix4::inverse(view, camera->worldMatrix());
        glMatrixMode(GL_MODELVIEW);
        // GL reads the sixteen doubles column by column, so each Matrix4 row becomes a GL column.
        // The object matrices below are passed in the same way, without a transpose.
        glLoadMatrixd(&view.m[0][0]);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            PackedObjDB* mesh = glyphs[i]->evaluateGeometry(0, nullptr);
            // A square without a mesh leaves no pixels but still uses up its index, so the ids of
            // the others do not shift.
            if (!mesh) continue;
            const size_t id = i + 1;
            glPushMatrix();
            glMultMatrixd(&glyphs[i]->worldMatrix().m[0][0]);
            // Lowest byte in red, next in green, highest in blue. Index 4999 has id 5000, drawn as
            // red 136, green 19, blue 0, and read back below as 136 + 19 * 256 = 5000.
            glColor3ub(static_cast<GLubyte>(id & 255), static_cast<GLubyte>((id >> 8) & 255),
                       static_cast<GLubyte>(id >> 16));
            drawFlatPolygons(*mesh);
            glPopMatrix();
        }
        // Drawing must be complete before the context goes and the pixels are read.
        glFinish();
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
        OSMesaDestroyContext(context);
        std::vector<int> ids(static_cast<size_t>(kWidth) * kHeight);
        for (size_t p = 0; p < ids.size(); ++p)
            ids[p] = pixels[p * 4] | (pixels[p * 4 + 1] << 8) | (pixels[p * 4 + 2] << 16);
        return ids;
    }
    // The square under a view pixel (origin top left), or -1.
    int shownAt(const std::vector<int>& ids, int x, int y) const {
        // The buffer's first row is the bottom of the picture, so y = 0 reads the last row.
        // Nothing is range-checked: callers keep x and y inside the view.
        return ids[static_cast<size_t>(kHeight - 1 - y) * kWidth + x] - 1;
    }
    // The squares with a pixel centre inside the rectangle (corners included).
    std::set<int> shownIn(const std::vector<int>& ids, int x0, int y0, int x1, int y1) const {
        std::set<int> shown;
        // Clamped so that a rectangle widened past the view's edge can be passed in. The corners
        // must come in ascending order, or the loops do not run and the set is empty.
        for (int y = std::max(y0, 0); y <= std::min(y1, kHeight - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, kWidth - 1); ++x)
                if (const int id = shownAt(ids, x, y); id >= 0) shown.insert(id);
        return shown;
    }
    std::set<int> selected() {
        std::set<int> indices;
        for (int i = 0; i < scene.selectionCount(); ++i) {
            // Selected members that are not among the squares are left out of the result.
            const auto at = std::find(glyphs.begin(), glyphs.end(), scene.selectionAt(i));
            if (at != glyphs.end()) indices.insert(static_cast<int>(at - glyphs.begin()));
        }
        return indices;
    }

    std::vector<ObjectP*> glyphs;
};

TEST_F(ManipulatorPicking, AClickNamesTheSquareTheRenderShowsThere) {
    const std::vector<int> ids = indexRender();
    // An empty result means nothing was rendered, and shownAt() would index past its end.
    ASSERT_FALSE(ids.empty());
    // The standard fixes this generator's sequence for a given seed, so each run tests the same
    // pixels.
    std::mt19937 random(72);
    int compared = 0, hits = 0;
    for (int tries = 0; compared < 120 && tries < 20000; ++tries) {
        // One pixel is left free at each border so that the 3 by 3 neighbourhood below stays
        // inside the picture.
        const int x = 1 + static_cast<int>(random() % (kWidth - 2)), y = 1 + static_cast<int>(random() % (kHeight - 2));
        const int id = shownAt(ids, x, y);
        // A pixel counts only if its eight neighbours show the same thing. On an outline, a tiny
        // rounding difference between render and pick could name either side.
        bool edge = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) edge = edge || shownAt(ids, x + dx, y + dy) != id;
        if (edge) continue;
        ++compared;
        Object* picked = manipulator->pickAt(x, y);
        if (id < 0) {
            EXPECT_EQ(picked, nullptr) << x << "," << y;
        } else {
            ++hits;
            EXPECT_EQ(picked, glyphs[id]) << x << "," << y;
        }
    }
    // Fails if the 20,000 tries ran out first. The next check makes sure that enough of the pixels
    // lay on squares and not on background.
    EXPECT_EQ(compared, 120);
    EXPECT_GT(hits, 40);
}

TEST_F(ManipulatorPicking, ABandSelectsExactlyTheSquaresShownInsideIt) {
    const std::vector<int> ids = indexRender();
    ASSERT_FALSE(ids.empty());
    // The second band is dragged from right to left, the third is only 12 by 9 pixels, and the
    // last covers almost the whole view.
    const int bands[][4] = {{40, 30, 180, 120}, {300, 250, 120, 330}, {250, 200, 262, 209}, {5, 4, 495, 396}};
    for (const auto& band : bands) {
        SCOPED_TRACE(std::to_string(band[0]) + "," + std::to_string(band[1]));
        scene.clearSelection(false);
        gesture(band[0], band[1], band[2], band[3], 3);
        const int x0 = std::min(band[0], band[2]), x1 = std::max(band[0], band[2]);
        const int y0 = std::min(band[1], band[3]), y1 = std::max(band[1], band[3]);
        const std::set<int> inside = shownIn(ids, x0, y0, x1, y1);
        // A square that only reaches into the band between pixel centres may count either way.
        const std::set<int> reaching = shownIn(ids, x0 - 1, y0 - 1, x1 + 1, y1 + 1);
        // The selection is held between two sets: it must contain everything in inside and nothing
        // beyond reaching.
        const std::set<int> chosen = selected();
        for (int id : inside) EXPECT_TRUE(chosen.count(id)) << "shown inside, not selected: " << id;
        for (int id : chosen) EXPECT_TRUE(reaching.count(id)) << "selected, not shown: " << id;
        // With no square inside, the first loop above would pass without checking anything.
        EXPECT_FALSE(inside.empty());
    }
}

TEST_F(ManipulatorPicking, LockedAndUnpickableSquaresNeverComeBack) {
    const std::vector<int> ids = indexRender();
    ASSERT_FALSE(ids.empty());
    std::set<int> locked, unpickable;
    DynArray<NameRef> pickList;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // The two kinds are kept apart to test each rule by itself: locked squares still go into
        // the pick list, while unpickable ones are unlocked and merely left out of it.
        if (i % 7 == 3) {
            glyphs[i]->setLocked(true);
            locked.insert(static_cast<int>(i));
        } else if (i % 7 == 5) {
            unpickable.insert(static_cast<int>(i));
            continue;
        }
        pickList.append(glyphs[i]->nameRef());
    }
    manipulator->setPickList(pickList);
    // The band over everything.
    gesture(0, 0, kWidth - 1, kHeight - 1, 2);
    const std::set<int> chosen = selected();
    // About 3,570 squares remain eligible, and without a lower bound an empty selection would pass
    // the loop below.
    EXPECT_GT(chosen.size(), 1000u);
    for (int id : chosen) EXPECT_FALSE(locked.count(id) || unpickable.count(id)) << id;
    // Clicks on their pixels select nothing.
    manipulator->setTool(ViewManipulator::kToolTrack);
    int clicked = 0;
    for (int y = 2; y < kHeight - 2 && clicked < 60; y += 7)
        for (int x = 2; x < kWidth - 2 && clicked < 60; x += 11) {
            const int id = shownAt(ids, x, y);
            if (id < 0 || !(locked.count(id) || unpickable.count(id))) continue;
            ++clicked;
            scene.clearSelection(false);
            gesture(x, y, x, y);
            EXPECT_EQ(scene.selectionCount(), 0) << x << "," << y;
            if (unpickable.count(id)) {
                // Another object or null is accepted here; only the square left out of the pick
                // list must not be returned.
                EXPECT_NE(manipulator->pickAt(x, y), glyphs[id]);
            }
        }
    // Shows that the coarse grid met enough excluded squares for the clicks to mean something.
    EXPECT_EQ(clicked, 60);
}

} // namespace
