// ProfileCopies: a copy of the profile in another scene under a member copy mode, made by its kind.
#include "extrude/ProfileCopies.h"

#include "extrude/ProfileI.h"
#include "extrude/ProfileL.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileT.h"
#include "scene/SceneX.h"

// Chooses the concrete kind of a profile by its class code and passes the work to that kind's copy
// constructor or assignment. The downcasts are unchecked, so the class code has to match the real
// type, and a code without its own case is handled as a ProfileT.
Profile* copyProfileInto(SceneX* target, Profile* source, int mode) {
    switch (source->classCode()) {
    case Profile::kStored: return new ProfileI(target, static_cast<ProfileI*>(source), mode);
    case Profile::kSequence: return new ProfileM(target, static_cast<ProfileM*>(source), mode);
    case Profile::kLibrary:
        // The result may therefore be a profile the scene already had, and mode has no effect
        // then.
        if (auto* existing = static_cast<Profile*>(target->findProfile(source->name()))) return existing;
        return new ProfileL(target, static_cast<ProfileL*>(source), mode);
    default: return new ProfileT(target, static_cast<ProfileT*>(source), mode);
    }
}

bool assignProfile(Profile* target, Profile* source) {
    // Equal class codes are what make the casts of target below valid. Assigning a profile to
    // itself also returns false.
    if (target == source || target->classCode() != source->classCode()) return false;
    switch (source->classCode()) {
    case Profile::kStored: static_cast<ProfileI*>(target)->assignFrom(*static_cast<ProfileI*>(source)); break;
    case Profile::kSequence:
        static_cast<ProfileM*>(target)->assignCopyingMembers(*static_cast<ProfileM*>(source));
        break;
    case Profile::kLibrary: static_cast<ProfileL*>(target)->assignFrom(*static_cast<ProfileL*>(source)); break;
    default:
        static_cast<ProfileT*>(target)->assignFrom(*static_cast<ProfileT*>(source));
        target->refreshInputProfile();
        break;
    }
    return true;
}
