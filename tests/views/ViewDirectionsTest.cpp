// Every standard item of the camera bar's View menu and of the shelf's short Views menu turns a camera to look
// the way its label says: the camera's world matrix against directions numpy computed from the views' tumble
// angles (tools/make_view_direction_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "SceneViewFixture.h"
#include "document/VellCameraManager.h"
#include "views/NamedViews.h"
#include "views/VellToolShelf.h"

using viewtest::SceneViewFixture;

namespace {

struct Direction {
    Vector3 unit;
    std::string label;
};

// By the label's string number.
std::map<int, Direction> referenceDirections() {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/views/view_directions.txt");
    std::map<int, Direction> table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int number = 0;
        Direction d;
        fields >> number >> d.unit.x >> d.unit.y >> d.unit.z;
        std::getline(fields >> std::ws, d.label);
        table[number] = d;
    }
    return table;
}

// Where the camera looks: its -z axis in the world.
Vector3 lookingAlong(Camera& camera) {
    const Matrix4& world = camera.worldMatrix();
    const Vector3 origin = world.transformPoint(Vector3(0, 0, 0));
    const Vector3 ahead = world.transformPoint(Vector3(0, 0, -1));
    Vector3 d(ahead.x - origin.x, ahead.y - origin.y, ahead.z - origin.z);
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return Vector3(d.x / length, d.y / length, d.z / length);
}

class ViewDirections : public SceneViewFixture {
protected:
    void SetUp() override {
        SceneViewFixture::SetUp();
        alt = orbitCamera("|CamAlt1");
        cameras = std::make_unique<VellCameraManager>(&scenes);
        scenes.setCameraManager(cameras.get());
        reference = referenceDirections();
        ASSERT_EQ(reference.size(), 10u);
    }
    void TearDown() override {
        views.clear();
        scenes.setCameraManager(nullptr);
        cameras.reset();
        SceneViewFixture::TearDown();
    }
    // Checks the camera after each standard item of the menu, which apply runs.
    template <typename Apply>
    void checkItems(bool withSavedViews, Apply apply) {
        int checked = 0;
        for (const ViewsMenuItem& item : cameras->viewsMenuItems(withSavedViews)) {
            const auto found = reference.find(item.uiString);
            if (item.separator || found == reference.end()) continue;
            // Start from somewhere else each time.
            alt->setTumbleLeftRight(11);
            alt->setTumbleUpDown(7);
            apply(item.command);
            // The camera's matrix is built in part from single-precision angles: a millionth is far below a
            // wrong axis or sign.
            const Vector3 d = lookingAlong(*alt), expected = found->second.unit;
            EXPECT_NEAR(d.x, expected.x, 1e-6) << found->second.label;
            EXPECT_NEAR(d.y, expected.y, 1e-6) << found->second.label;
            EXPECT_NEAR(d.z, expected.z, 1e-6) << found->second.label;
            ++checked;
        }
        EXPECT_EQ(checked, 10);
    }

    CameraX* alt = nullptr;
    std::unique_ptr<VellCameraManager> cameras;
    std::map<int, Direction> reference;
};

} // namespace

TEST_F(ViewDirections, TheCameraBarsViewMenuLooksAsItsLabelsSay) {
    VellSceneView& view = makeView("|CamAlt1");
    checkItems(true, [&](int command) { applyViewCommand(view, command); });
}

TEST_F(ViewDirections, TheShelfsViewsMenuLooksAsItsLabelsSay) {
    VellSceneView& view = makeView("|CamAlt1");
    square("Red", 20.0, RGBAColor{1, 0, 0, 1}, Vector3(0, 0, 0));
    VellToolShelf shelf(ovRect(0, 0, 400, 36), parent.get(), 1, VellToolShelf::Options{});
    shelf.addView(&view);
    checkItems(false, [&](int command) { shelf.applyViewMenu(command, true, false, false); });
}
