// The swatch kinds whose data is one member of the library scene.
#include "document/VellMemberStyle.h"

#include "document/MemberCopying.h"
#include "document/UndoSteps.h"
#include "foundation/CommandIO.h"
#include "foundation/NameCleaning.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"
#include "toolkit/ovPicture.h"

#include <cstring>
#include <memory>

// Ties a swatch to one member of its scene through a name reference and a keep flag. The
// constructors bind a handed-over, copied or existing member, and the destructor lets go of it
// again. Writing wraps the member in a scene block of its own; reading sends such a block into the
// record's scene and then finds the member by name and kind.
VellMemberStyle::VellMemberStyle(SceneX* scene, const Traits& traits, bool defaultNameEntry)
    : VellStyle(scene), traits_(traits) {
    // Gives the empty record a name before any member is bound to it.
    if (defaultNameEntry && scene != nullptr) setMemberRef(NameRef(&scene->nameTable(), traits.defaultName), nullptr);
}

VellMemberStyle::VellMemberStyle(SceneX* scene, const Traits& traits, VellMemberStyle& source, const char* name,
                                 int mode, MemberHandover handover)
    : VellStyle(scene), traits_(traits) {
    SceneMember* original = source.member();
    // A source without a member cannot be copied, and construction ends before anything is taken
    // from it.
    if (original == nullptr) throw nullptr;
    if (handover == MemberHandover::kMove)
        takeThumbnailFrom(source);
    else
        copyThumbnailFrom(source);
    setStudio(source.studio());
    char wanted[256];
    // A null or empty name falls back on the default of the kind. Cleaning comes afterwards, so
    // both go through it.
    std::snprintf(wanted, sizeof wanted, "%s", name != nullptr && name[0] != '\0' ? name : traits.defaultName);
    sanitizeObjectName(wanted);
    bindMember(handMemberToScene(scene, original, mode, wanted, handover));
}

VellMemberStyle::VellMemberStyle(SceneX* scene, const Traits& traits, SceneMember* member, int mode)
    : VellStyle(scene), traits_(traits) {
    if (member == nullptr) return;
    // A member already in this scene is bound as it is, and the mode matters only for one from
    // another scene.
    bindMember(member->scene() == scene ? member : copyMemberIntoScene(scene, member, mode, nullptr));
}

VellMemberStyle::~VellMemberStyle() {
    // The member itself is not deleted; it merely stops being held for the swatch's sake.
    if (SceneMember* bound = member()) bound->setKeep(0);
}

void VellMemberStyle::bindMember(SceneMember* bound) {
    if (bound == nullptr) return;
    setMemberRef(bound->nameRef(), nullptr);
    bound->setKeep(1);
}

SceneMember* VellMemberStyle::findKindMember(SceneX* scene, const char* name) const {
    return scene != nullptr && name != nullptr ? scene->findOfKind(name, traits_.memberKind) : nullptr;
}

bool VellMemberStyle::rename(const char* newName) {
    char cleaned[256];
    std::snprintf(cleaned, sizeof cleaned, "%s", newName != nullptr ? newName : "");
    sanitizeObjectName(cleaned);
    SceneX* library = scene();
    // The cleaned name is the one tested, and against members of every kind. Renaming to the
    // present name is therefore refused as well.
    if (library == nullptr || library->findMember(cleaned) != nullptr) return false;
    SceneMember* bound = member();
    if (bound == nullptr) return false;
    char oldName[256];
    // The old name is copied out, because the undo step needs it apart from the member that is
    // about to be renamed.
    std::snprintf(oldName, sizeof oldName, "%s", bound->name());
    recordRenameUndo(library, oldName, cleaned);
    bound->rename(cleaned);
    return true;
}

int VellMemberStyle::writeKindBody(CommandIO* io) {
    SceneMember* bound = member();
    if (bound == nullptr) return -1;
    writeLeadLines(io);
    // The temporary scene holds what the file needs for this one member and is destroyed on
    // return.
    auto fileScene = std::make_unique<SceneX>(traits_.fileSceneName);
    copyMemberIntoScene(fileScene.get(), bound, kCopyReuse, nullptr);
    fileScene->writeAll = 1;
    return fileScene->writeBlock(io);
}

int VellMemberStyle::bindReadName(const char* name) {
    // The member has to be in the scene by now; otherwise the read fails with -1 and the record
    // does not join the reading list.
    SceneMember* found = findKindMember(scene(), name);
    if (found == nullptr) return -1;
    setMemberRef(found->nameRef(), nullptr);
    joinReadingList();
    return 0;
}

int VellMemberStyle::beginBlock(CommandIO* io, const char* word) {
    if (std::strcmp(word, "SceneX") != 0 || scene() == nullptr) return -1;
    // What the block contains is read straight into the record's own scene, where bindReadName
    // looks for it.
    io->pushObject(scene());
    return 0;
}
