#pragma once

// Installation of the libraries shipped in the support folder into the user's product library folder and user
// data folder. An existing library is replaced only when asked, and then only after the old folder went to the
// trash: nothing of the user's is ever deleted.

// Whether a file can be created in the product library folder (no folder is created for the test).
bool isLibraryFolderWritable(const char* product);
// Copies a shipped folder tree (the support folder's entry of that name, unless a source is given) into the
// product library folder (or the given target). A target that existed is left untouched unless replace is set,
// in which case it goes to the trash first; when the trash cannot take it, it stays and nothing is copied.
void installLibraryFolder(const char* product, const char* library, const char* source, const char* target,
                          bool replace);
// Copies a shipped file to the target when replace is set or the target is missing; the copy replaces the target
// whole or not at all.
void installLibraryFile(const char* source, const char* target, bool replace);
// What a whole installation replaces of what a user already has, named at the call:
// createLibraryFolders("Kinemora", {.replaceLibraries = true}). Left false, the user's own copy stays.
struct LibraryInstallOptions {
    // The swatches, environments and maps.
    bool replaceLibraries = false;
    bool overwriteWorkspaces = false;
    bool replaceAnimatorPresets = false;
    bool replaceGradients = false;
    bool overwritePrefs = false;
};

// The product's library folder under the user's documents (the maker's folder and the product's inside it), made
// only when no file can be created in it; nothing is copied. A plug-in that lives in another program's process
// (the importer) installs no more than this.
void createLibraryHome(const char* product);
// The whole installation: the library home, the six library folders, the three workspace files and the
// preferences file.
void createLibraryFolders(const char* product, const LibraryInstallOptions& options);
