// Gestures replayed in view pixels and by arrow keys against the placements scipy and numpy give for the same
// press, drags and steps (tests/data/views/view_gesture_reference.txt, written by
// tools/make_view_gesture_reference.py): turns, moves and scales of objects, and camera tumbles, rolls, tracks,
// dollies and click zooms. A drag depends only on its press and current point.
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ManipulatorFixture.h"

using manipulatortest::ManipulatorFixture;

namespace {

// One "case" block of the table. The lines stay as text until replay() parses them, and their
// order matters: they build the scene, run the gesture and state the expected result in the
// sequence they stand in the file.
struct GestureCase {
    std::string name;
    std::vector<std::string> lines;
};

// Text before the first "case " line is dropped, as are blank lines and lines starting with '#'. A
// table that cannot be opened gives an empty list rather than an error here; HoldsEveryCase is the
// test that notices.
std::vector<GestureCase> readCases() {
    std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/views/view_gesture_reference.txt");
    std::vector<GestureCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a prefix test; "case abc" then yields the name "abc".
        if (line.rfind("case ", 0) == 0)
            cases.push_back({line.substr(5), {}});
        else if (!cases.empty() && !line.empty() && line[0] != '#')
            cases.back().lines.push_back(line);
    }
    return cases;
}

// Takes twelve numbers, three for each row. The fourth column is not in the table and stays as
// Matrix4's constructor leaves it.
Matrix4 readRows(std::istringstream& in) {
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) in >> m.m[r][c];
    return m;
}

// Each call moves the stream on by three numbers, so successive vectors must be read in sequenced
// statements. Two calls in one argument list could run in either order.
Vector3 readVector(std::istringstream& in) {
    Vector3 v;
    in >> v.x >> v.y >> v.z;
    return v;
}

// Every word other than the three tested here gives kTransform, without an error.
int cameraModeOf(const std::string& word) {
    if (word == "orbit") return Camera::kOrbit;
    if (word == "handheld") return Camera::kHandheld;
    if (word == "lookat") return Camera::kLookAt;
    return Camera::kTransform;
}

// The table's values to 1e-8 of their size: camera matrices carry Euler angles of the program's own precision.
void expectNear(double actual, double expected, const char* what, int index) {
    // The floor of 1.0 keeps the tolerance from shrinking with small values: an expected 250
    // allows 2.5e-6, while 0.003 still allows 1e-8.
    EXPECT_NEAR(actual, expected, 1e-8 * std::fmax(1.0, std::fabs(expected))) << what << " " << index;
}

// GoogleTest builds a new fixture for each case, so objects and camera values set by one replay do
// not reach the next.
class GestureTable : public ManipulatorFixture, public ::testing::WithParamInterface<GestureCase> {
protected:
    // Builds the case's scene, runs its gesture and checks what it must leave.
    void replay(const GestureCase& c) {
        std::map<std::string, ObjectP*> objects;
        for (const std::string& text : c.lines) {
            std::istringstream in(text);
            std::string word;
            in >> word;
            if (word == "camera") {
                std::string mode, projection;
                double lens = 0, aperture = 0, width = 0, aspect = 0;
                in >> mode >> projection >> lens >> aperture >> width >> aspect;
                camera->setMode(cameraModeOf(mode));
                camera->setProjection(projection == "orthographic" ? Camera::kOrthographic : Camera::kPerspective);
                camera->setLens(lens);
                camera->setAperture(aperture);
                camera->setOrthoWidth(width);
                camera->setAspect(aspect);
            } else if (word == "cameraMatrix") {
                // The qualified call picks DAGNode's transform() even if Camera declares one of
                // its own.
                camera->DAGNode::transform().setMatrix(readRows(in));
            } else if (word == "cameraValues") {
                camera->setEye(readVector(in));
                camera->setTarget(readVector(in));
                double distance = 0, lr = 0, ud = 0, roll = 0;
                in >> distance >> lr >> ud >> roll;
                camera->setDistance(distance);
                camera->setTumbleLeftRight(lr);
                camera->setTumbleUpDown(ud);
                camera->setRoll(roll);
            } else if (word == "object") {
                std::string name;
                in >> name;
                ObjectP* object = square(name.c_str(), 4.0, Vector3());
                // The placements of the table scale along the object's own axes, before turning.
                object->transform().setTransformOrder("trs");
                // An object line holds the name, then the pivot, then the matrix; these reads have
                // to follow that order.
                object->transform().setPivot(readVector(in));
                object->transform().setMatrix(readRows(in));
                // Objects are selected as they are created, so an object gesture later in the case
                // acts on all of them together.
                select(object);
                objects[name] = object;
            } else if (word == "tool") {
                int mode = 0, tool = 0, local = 0;
                in >> mode >> tool >> local;
                manipulator->setMode(mode);
                manipulator->setTool(tool);
                manipulator->setLocalAxes(local != 0);
            } else if (word == "press") {
                double x = 0, y = 0;
                int shift = 0, ctrl = 0, alt = 0;
                in >> x >> y >> shift >> ctrl >> alt;
                manipulator->press(x, y, shift, ctrl, alt);
            } else if (word == "drag") {
                double x = 0, y = 0;
                int shift = 0, ctrl = 0, alt = 0;
                in >> x >> y >> shift >> ctrl >> alt;
                manipulator->drag(x, y, shift, ctrl, alt, false);
            } else if (word == "release") {
                manipulator->release(false, nullptr, false);
            } else if (word == "key") {
                int direction = 0, shift = 0;
                in >> direction >> shift;
                manipulator->keyStep(direction, shift != 0);
            } else if (manipulator->inGesture()) {
                // Reached by any word without a branch above, "world" and "cameraOut" included. A
                // case with no release line therefore still has its gesture ended before its
                // results are compared.
                manipulator->release(false, nullptr, false);
            }
            // Starts a new chain instead of continuing the one above, because the expectation
            // words must first pass through the branch that ends an open gesture.
            if (word == "world") {
                std::string name;
                in >> name;
                const Matrix4 expected = readRows(in);
                // Stops the replay at an unknown name; the map's operator[] would otherwise insert
                // a null pointer and the next line would dereference it.
                ASSERT_TRUE(objects.count(name)) << name;
                const Matrix4& world = objects[name]->worldMatrix();
                // The index in a failure message counts three columns to a row: 10 means row 3,
                // column 1.
                for (int r = 0; r < 4; ++r)
                    for (int k = 0; k < 3; ++k) expectNear(world.m[r][k], expected.m[r][k], name.c_str(), r * 3 + k);
            } else if (word == "cameraOut") {
                // Declarators in one declaration are initialised from left to right, so the eye is
                // read before the target.
                const Vector3 eye = readVector(in), target = readVector(in);
                double distance = 0, lr = 0, ud = 0, roll = 0, width = 0;
                in >> distance >> lr >> ud >> roll >> width;
                for (int i = 0; i < 3; ++i) {
                    expectNear(camera->eye()[i], eye[i], "eye", i);
                    expectNear(camera->target()[i], target[i], "target", i);
                }
                expectNear(camera->distance(), distance, "distance", 0);
                expectNear(camera->tumbleLeftRight(), lr, "tumble left-right", 0);
                expectNear(camera->tumbleUpDown(), ud, "tumble up-down", 0);
                expectNear(camera->roll(), roll, "roll", 0);
                expectNear(camera->orthoWidth(), width, "orthographic width", 0);
            }
        }
    }
};

TEST(GestureReference, HoldsEveryCase) {
    // An unreadable or shortened table would leave the suite below with few or no cases and
    // nothing failing; this lower bound turns that into a failure.
    EXPECT_GE(readCases().size(), 40u);
}

TEST_P(GestureTable, LeavesThePlacementsOfTheReference) {
    replay(GetParam());
}

// The table is read when the tests are registered, before any fixture is set up. Case names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Reference, GestureTable, ::testing::ValuesIn(readCases()),
                         [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

} // namespace
