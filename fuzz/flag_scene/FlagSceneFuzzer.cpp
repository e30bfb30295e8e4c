// Feeds arbitrary bytes to the readers of flags in scenes: the scene's forces block, the flag unit manager's
// block and a scene text with flag clusters and their nested settings. Then uses the flags as a user would:
// rebuilds each one and shows a few frames, forward and back; saves the scene and the forces, reads them again
// and shows the same frames: the surfaces must be the same bytes, and the forces must write the same text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/MemberKinds.h"
#include "effects/ovFlag.h"
#include "fuzz/KeywordBlockText.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/SceneTextRoundTrip.h"
#include "scene/ObjectP.h"
#include "tests/effects/FlagSceneSupport.h"

namespace {

constexpr int kLastFrame = 20;
constexpr double kFrames[] = {0, 7, 3, 20, 19.5};

// A file may ask for a 50 x 50 cloth with 100 passes and 300 frames of pre-roll: a user can wait for that, a
// fuzzer's input cannot. The flags are cut down to a few particles and frames before they run.
void boundWork(FlagUnit& unit) {
    unit.Nu = std::min(unit.Nu, 8);
    unit.Nv = std::min(unit.Nv, 8);
    unit.AccuracySteps = std::min(unit.AccuracySteps, 4);
    unit.PreRollFrames = std::min(unit.PreRollFrames, 10);
}

std::vector<FlagCluster*> flagsOf(SceneX* scene) {
    std::vector<FlagCluster*> flags;
    for (int i = 0; i < scene->objectCount() && flags.size() < 4; ++i)
        if (std::strcmp(scene->objectAt(i)->className(), "ObjectC-FlagCluster") == 0)
            flags.push_back(static_cast<FlagCluster*>(scene->objectAt(i)));
    return flags;
}

// Every flag's surface at each frame, in order.
std::vector<float> showFlags(SceneX* scene, FlagSceneServices& services) {
    std::vector<float> shown;
    std::vector<FlagCluster*> flags = flagsOf(scene);
    for (FlagCluster* flag : flags) {
        boundWork(flag->unit());
        services.clock.tracks[flag] = movingTrack();
    }
    for (double frame : kFrames)
        for (FlagCluster* flag : flags) {
            const std::vector<float> surface = surfaceAt(services.clock, flag, frame);
            shown.insert(shown.end(), surface.begin(), surface.end());
        }
    return shown;
}

bool sameBytes(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    ObjectP::setSegmentLimit(8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;

    VellForcesManager forces;
    TestClock forcesClock(nullptr);
    forcesClock.last = kLastFrame;
    forces.setClock(&forcesClock);
    readKeywordRecord(forces, data, size);
    const std::string forcesText = recordBodyText(forces);
    VellForcesManager reread;
    reread.setClock(&forcesClock);
    readKeywordRecord(reread, forcesText.data(), forcesText.size());
    if (recordBodyText(reread) != forcesText) std::abort();
    // A seed of 0 continues the chain of the manager that read it, so only a seeded curve comes back the same.
    if (forces.seed != 0 && reread.curveKeys.count() != forces.curveKeys.count()) std::abort();
    for (int i = 0; forces.seed != 0 && i < forces.curveKeys.count(); ++i)
        if (reread.curveKeys[i] != forces.curveKeys[i] || reread.curveValues[i] != forces.curveValues[i]) std::abort();

    VellFlagUnitManager units;
    FlagUnit current("Current", 64, 48, 10);
    units.setCurrent(&current, nullptr);
    readKeywordRecord(units, data, size);
    boundWork(current);
    // The manager keeps the cloth it built until a pair names it.
    if (units.buildCloth(nullptr) == nullptr) std::abort();

    static MemoryFile input("flag-scene");
    input.assign(data, size);
    char message[300];
    std::unique_ptr<SceneX> read(SceneTextReader::readFile(input.path(), message, sizeof message));
    if (!read) return 0;
    // The flags run on settings as their text gives them, so that the reopened scene can run the same.
    std::unique_ptr<SceneX> scene = checkSceneTextRoundTrip(std::move(read));
    std::vector<float> first;
    {
        FlagSceneServices services(scene.get());
        services.clock.last = kLastFrame;
        first = showFlags(scene.get(), services);
    }
    std::unique_ptr<SceneX> again = checkSceneTextRoundTrip(std::move(scene));
    FlagSceneServices services(again.get());
    services.clock.last = kLastFrame;
    if (!sameBytes(showFlags(again.get(), services), first)) std::abort();
    return 0;
}
