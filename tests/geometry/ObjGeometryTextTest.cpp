// The OBJ geometry text reader numbers group and material names in the order it first meets them, however
// many there are.
#include "geometry/GeometryInterface.h"
#include "geometry/ObjGeometryText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Keeps the group and material of every polygon it is given.
class RecordingMesh : public GeometryInterface {
public:
    int32_t addPosition(const Vector3&) override { return positions++; }
    int32_t addPolygon(int32_t, int32_t material, int32_t, const int32_t*, int32_t, const int32_t*, int32_t,
                       const int32_t*, int32_t group) override {
        groups.push_back(group);
        materials.push_back(material);
        return static_cast<int32_t>(groups.size()) - 1;
    }
    int32_t positions = 0;
    std::vector<int32_t> groups, materials;
};

TEST(ObjGeometryText, TwoHundredThousandNamesAreNumberedInTheOrderFirstMet) {
    constexpr int names = 200000;
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    text.reserve(static_cast<size_t>(names) * 48);
    for (int i = 0; i < names; ++i) {
        // Every third polygon goes back to a name met before.
        const int group = i % 3 == 2 ? i / 2 : i;
        text += "g part " + std::to_string(group) + "\nusemtl paint " + std::to_string(names - i) + "\nf 1 2 3\n";
    }
    char path[] = "/tmp/kinemora-obj-names-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    RecordingMesh mesh;
    const int result = readObjGeometryText(&mesh, 0, path, nullptr);
    std::remove(path);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(mesh.groups.size(), static_cast<size_t>(names));

    // The expected numbers, in the order of first appearance.
    std::vector<int> groupIndex(names, -1);
    int nextGroup = 0;
    for (int i = 0; i < names; ++i) {
        const int group = i % 3 == 2 ? i / 2 : i;
        if (groupIndex[group] < 0) groupIndex[group] = nextGroup++;
        ASSERT_EQ(mesh.groups[i], groupIndex[group]) << i;
        ASSERT_EQ(mesh.materials[i], i) << i;
    }
}

} // namespace
