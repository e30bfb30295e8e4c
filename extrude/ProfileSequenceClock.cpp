// ProfileSequenceClock: the clock that chooses the member each outline sequence of a scene shows.
#include "extrude/ProfileSequenceClock.h"

#include "extrude/Profile.h"
#include "scene/SceneX.h"

#include <algorithm>

int setProfileSequenceFrame(SceneX* scene, int frame) {
    if (scene == nullptr) return 0;
    SceneX::SequenceClock& clock = scene->sequenceClock();
    // With 10 frames, a request for 12 is held to 9. A negative request leaves the stored frame
    // alone, yet the loop below still runs.
    if (frame >= 0) clock.frame = std::min(frame, clock.frameCount - 1);
    for (int i = 0; i < scene->profileCount(); ++i) {
        auto* profile = static_cast<Profile*>(scene->profileAt(i));
        if (profile->classCode() == Profile::kSequence) profile->linkPorts();
    }
    return scene->profileCount();
}

void setProfileSequenceFrameCount(SceneX* scene, int count) {
    if (scene == nullptr) return;
    SceneX::SequenceClock& clock = scene->sequenceClock();
    clock.frameCount = std::max(count, 1);
    // Going from 10 frames to 4 while frame 7 is current leaves frame 3. No sequence is re-linked
    // here; that takes a call to setProfileSequenceFrame.
    if (clock.frame >= clock.frameCount) clock.frame = clock.frameCount - 1;
}
