// ProfileL: a profile whose outline is a copy of an entry of the profile library.
#include "extrude/ProfileL.h"

#include "extrude/ProfileLibrary.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/SceneX.h"

namespace {

// Keeps an outline copied from a library entry and saves just the entry's index. writeBody puts
// out "libIdx" followed by "load"; on reading, the first sets the index and the second uses it to
// copy the outline again. The order of the two lines therefore matters, and a scene read with a
// different library gets that library's outline.
ProfileL* asProfile(CommandEnabler* object) {
    return static_cast<ProfileL*>(object);
}

int readLibraryIndex(CommandIO* io, CommandEnabler* object) {
    int index = 0;
    if (io->readSwitch(&index) != 0) return -1;
    asProfile(object)->setLibraryIndex(index);
    return 0;
}

// Relies on the index read before it. With the initial index of -1 no entry is found and the read
// fails.
int readLoad(CommandIO*, CommandEnabler* object) {
    return asProfile(object)->loadFromLibrary() ? 0 : -1;
}

void finishProfile(CommandEnabler* object) {
    asProfile(object)->outline().normalizeHandles();
}

} // namespace

ProfileL::ProfileL(SceneX* scene, const char* name) : StoredOutlineProfile(scene, name, kLibrary) {
    finishConstruction();
}

// The outline comes from the source profile, not from a new library lookup, so copying works
// without a library and keeps any changes made to the source's outline.
ProfileL::ProfileL(SceneX* scene, const char* name, ProfileL* source)
    : StoredOutlineProfile(scene, name, kLibrary), libraryIndex_(source->libraryIndex_) {
    profilePort().setProfile(source->outline());
    finishConstruction();
}

ProfileL::ProfileL(SceneX* target, ProfileL* source, int mode)
    : StoredOutlineProfile(target, source, mode), libraryIndex_(source->libraryIndex_) {
    profilePort().setProfile(source->outline());
    finishConstruction();
}

// A profile of the entry's name already in the scene is returned as it is, whatever its class, and
// its outline is not reloaded.
Profile* ProfileL::useLibraryEntry(SceneX* scene, int index) {
    Profile* entry = profileLibraryAt(index);
    if (entry == nullptr) return nullptr;
    if (auto* existing = static_cast<Profile*>(scene->findProfile(entry->name()))) return existing;
    auto* profile = new ProfileL(scene, entry->name());
    // The index must be set first, because loadFromLibrary looks the entry up by it.
    profile->setLibraryIndex(index);
    profile->loadFromLibrary();
    return profile;
}

// Changes the index only. The outline stays that of the earlier entry until loadFromLibrary runs.
void ProfileL::setLibraryIndex(int index) {
    libraryIndex_ = index;
    profilePort().takeSerial();
}

void ProfileL::assignFrom(ProfileL& other) {
    libraryIndex_ = other.libraryIndex_;
    profilePort().setProfile(other.outline());
}

bool ProfileL::loadFromLibrary() {
    Profile* entry = profileLibraryAt(libraryIndex_);
    InputProfile2* source = entry ? entry->inputProfile() : nullptr;
    if (source == nullptr) return false;
    // Skipped when the entry is this very profile, whose outline would otherwise be assigned to
    // itself.
    if (source != &outline()) outline().assign(*source);
    profilePort().markDirty();
    return true;
}

void ProfileL::refreshInputProfile() {
    Profile::refreshInputProfile();
    profilePort().takeSerial();
}

int ProfileL::writeBody(CommandIO* io) {
    int result = SceneMember::writeBody(io);
    if (result != 0) return result;
    io->writeFormattedLine("libIdx %d\n", libraryIndex_);
    io->writeFormattedLine("load\n");
    return 0;
}

NameTable* ProfileL::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerNameKeyword(table);
        registerKeywordIn(table, "libIdx", readLibraryIndex);
        registerKeywordIn(table, "load", readLoad);
        registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishProfile>);
    });
    return keywords.table();
}
