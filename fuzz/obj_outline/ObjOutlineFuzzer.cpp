// Feeds arbitrary bytes to the OBJ geometry text reader through a mesh that checks every index it is given,
// then as a user meets them: named by "infileObj" in a profile block of a scene, whose outlines are flattened,
// bounded and probed; the scene is written and read back until its text no longer changes.

#include "document/MemberKinds.h"
#include "extrude/Profile.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/SceneTextRoundTrip.h"
#include "geometry/GeometryInterface.h"
#include "geometry/ObjGeometryText.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Stores no geometry, only three counts. Each add returns the count before it grew, so indices run
// from 0 without gaps and a valid index is one below the current count: after three positions, 0
// to 2 pass and 3 aborts.
class CheckingMesh : public GeometryInterface {
public:
    int32_t positions = 0, normals = 0, texCoords = 0;
    int32_t addPosition(const Vector3&) override { return positions++; }
    int32_t addNormal(const Vector3&) override { return normals++; }
    int32_t addTexCoord(const Vector3&) override { return texCoords++; }
    // A polygon may name only elements added before it, since the counts are compared at the
    // moment of the call. Each corner list has its own length, and a list of length 0 is not
    // looked at.
    int32_t addPolygon(int32_t, int32_t, int32_t pc, const int32_t* p, int32_t tc, const int32_t* t, int32_t nc,
                       const int32_t* n, int32_t) override {
        for (int i = 0; i < pc; ++i)
            if (p[i] < 0 || p[i] >= positions) std::abort();
        for (int i = 0; i < tc; ++i)
            if (t[i] < 0 || t[i] >= texCoords) std::abort();
        for (int i = 0; i < nc; ++i)
            if (n[i] < 0 || n[i] >= normals) std::abort();
        return 0;
    }
};

// The results are dropped: the calls only have to come back, whatever shapes the outline holds,
// even none.
void useProfiles(SceneX* scene) {
    for (int i = 0; i < scene->profileCount(); ++i) {
        auto* profile = static_cast<Profile*>(scene->profileAt(i));
        profile->flattenedProfile({.applyMirror = true, .orientUpward = true, .tolerance = 0.5, .cornerAngle = 30},
                                  nullptr);
        profile->flattenedProfile(kVariantPreview2D);
        profile->bounds2D();
        double distance = 0;
        profile->innermostShapeAt(Point2D(0.5, 0.5), &distance);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so both files outlive a single input and each run replaces their contents.
    static MemoryFile obj("obj-input");
    static MemoryFile profileText("profile.ova");
    obj.assign(data, size);
    CheckingMesh mesh;
    // Any bytes must read with result 0, so malformed text is no excuse for a failure here.
    if (readObjGeometryText(&mesh, 0, obj.path(), nullptr) != 0) std::abort();

    // The profile names the OBJ file by path, so the scene reader meets the same bytes again,
    // which must still be in place when it runs.
    const std::string text = std::string(" name \"scene\"\n begin ProfileI\n  name \"outline\"\n  filename \"\"\n") +
                             "  layer \"\"\n  begin InputProfile2\n   infileObj \"" + obj.path() +
                             "\"\n  end InputProfile2\n end ProfileI\n";
    profileText.assign(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    char message[300];
    std::unique_ptr<SceneX> scene(SceneTextReader::readFile(profileText.path(), message, sizeof message));
    if (!scene) {
        std::fprintf(stderr, "a profile naming a readable OBJ file does not read: %s\n", message);
        std::abort();
    }
    useProfiles(scene.get());
    // Counted before the move below, which leaves the scene pointer empty.
    const int profiles = scene->profileCount();
    std::unique_ptr<SceneX> again = checkSceneTextRoundTrip(std::move(scene));
    if (again->profileCount() != profiles) {
        std::fprintf(stderr, "%d profiles were written, %d read back\n", profiles, again->profileCount());
        std::abort();
    }
    return 0;
}
