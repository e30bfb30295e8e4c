#pragma once

#include "extrude/StoredOutlineProfile.h"

// A profile whose outline is a copy of an entry of the profile library, stored by the entry's index and
// copied again each time the profile is read.
class ProfileL : public StoredOutlineProfile {
public:
    ProfileL(SceneX* scene, const char* name);
    ProfileL(SceneX* scene, const char* name, ProfileL* source);
    ProfileL(SceneX* target, ProfileL* source, int mode);

    // The scene's profile named like the library entry, or a new library profile of that name holding the
    // entry's outline; null when the library has no such entry.
    static Profile* useLibraryEntry(SceneX* scene, int index);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ProfileL"; }
    void refreshInputProfile() override;

    int libraryIndex() const { return libraryIndex_; }
    void setLibraryIndex(int index);
    void assignFrom(ProfileL& other);
    // Copies the library entry's outline in; false when the library has no entry at the index.
    bool loadFromLibrary();

private:
    int libraryIndex_ = -1;
};
