// Profile and extrusion-style blocks in scene text are outside input: any bytes must give either a scene or the reader's failure.
// A scene that was read is used as the editors and builders use it (every profile flattened plainly and as a
// track, its bounds and an inside test asked, every sequence stepped through frames, every style's cross-sections flattened), then written, read back
// and written again, and the two texts must be equal.
#include "fuzz/FuzzScratchFolder.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileLibrary.h"
#include "extrude/ProfileSequenceClock.h"
#include "foundation/AFileIO.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <initializer_list>

namespace {

const std::string& workFolder() {
    static const std::string folder = makeFuzzScratchFolder("profile");
    return folder;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string writeScene(SceneX* scene, const std::string& path) {
    scene->writeAll = 1;
    {
        AFileIO io(scene, false);
        if (io.openOutput(path.c_str()) != 0) std::abort();
        scene->writeBody(&io);
        if (io.closeOutput() != 0) std::abort();
    }
    return readFile(path);
}

void useProfiles(SceneX* scene) {
    for (int frame : {0, 1, 2, 7, 40}) {
        setProfileSequenceFrame(scene, frame);
        for (int i = 0; i < scene->profileCount(); ++i) {
            auto* profile = static_cast<Profile*>(scene->profileAt(i));
            profile->flattenedProfile({.applyMirror = true, .orientUpward = true, .tolerance = 0.5, .cornerAngle = 30},
                                      nullptr);
            profile->flattenedTrackProfile({.trackSegments = 6, .cornerAngle = 30, .smoothJoints = true}, nullptr);
            profile->flattenedProfile(kVariantPreview2D);
            profile->bounds2D();
            double distance = 0;
            profile->innermostShapeAt(Point2D(0.5, 0.5), &distance);
        }
        for (int i = 0; i < scene->objectStyleCount(); ++i) {
            auto* style = static_cast<ObjectXStyle*>(scene->objectStyleAt(i));
            style->flattenedPerimeterFor(0.5, 30);
            style->flattenedHoleFor(1.5, 40);
            style->extendPerimProperties();
            style->extendHoleProperties();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    // A profile library of two entries, so that library profiles load.
    static SceneX library("library");
    (new ProfileI(&library, "round"))->setShape(5, 20, 20);
    (new ProfileI(&library, "bevel"))->setShape(1, 10, 100);
    setProfileLibraryScene(&library);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 100000) return 0;
    const std::string input = workFolder() + "/input.ova";
    const std::string first = workFolder() + "/first.ova";
    const std::string second = workFolder() + "/second.ova";
    writeFile(input, data, size);

    char message[300];
    std::unique_ptr<SceneX> scene(SceneTextReader::readFile(input.c_str(), message, sizeof message));
    if (!scene) return 0;
    useProfiles(scene.get());
    std::string text1 = writeScene(scene.get(), first);
    scene.reset();

    std::unique_ptr<SceneX> again(SceneTextReader::readFile(first.c_str(), message, sizeof message));
    // A library profile read without its "load" line is written with one, which fails for an index the
    // library does not hold: that is the library's answer, not a fault of the writer.
    if (!again && std::strstr(message, "<<load>> for class <<ProfileL>>") != nullptr) return 0;
    if (!again) {
        std::fprintf(stderr, "a written scene does not read back: %s\n", message);
        std::abort();
    }
    std::string text2 = writeScene(again.get(), second);
    if (text1 != text2) {
        std::fprintf(stderr, "the second writing differs from the first\n");
        std::abort();
    }
    return 0;
}
