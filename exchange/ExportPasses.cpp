// Per-frame passes of the model writers over profile-sequence objects.
#include "exchange/ExportPasses.h"

#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "extrude/ProfileSequenceClock.h"
#include "scene/SceneX.h"

// Finds out whether an object needs one pass or one per frame, and moves the scene's clock only in
// the second case. The clock's frame is saved on construction and restored on destruction, so an
// export that stops early restores it too.
ExportPasses::ExportPasses(Object* object) {
    if (object == nullptr || object->classCode() != 2) return;
    Profile* face = static_cast<ObjectX*>(object)->faceProfile();
    if (face == nullptr || face->classCode() != Profile::kSequence) return;
    scene_ = object->scene();
    sequence_ = true;
    count_ = scene_->sequenceClock().frameCount;
    savedFrame_ = scene_->sequenceClock().frame;
}

ExportPasses::~ExportPasses() {
    if (sequence_) setProfileSequenceFrame(scene_, savedFrame_);
}

void ExportPasses::begin(int pass) {
    if (sequence_) setProfileSequenceFrame(scene_, pass);
}
