#pragma once

#include "document/SwatchFiles.h"
#include "document/SwatchList.h"
#include "foundation/CommandEnabler.h"

#include <memory>
#include <vector>

class SceneMember;
class SceneX;
class SwatchLibraries;
class VellSceneManager;
class VellStyle;

// One swatch library: the list of records in its grid of bins, what adding and removing them does to their
// members and files, and the library export and import files (the manager's body: the members' scene block, then
// each binned record as a block of its class, with its "Name" line so that an export imports whole).
class VellSwatchManager : public CommandEnabler {
public:
    VellSwatchManager(SwatchLibraries& libraries, SwatchKind kind, int columns);
    ~VellSwatchManager() override;
    VellSwatchManager(const VellSwatchManager&) = delete;
    VellSwatchManager& operator=(const VellSwatchManager&) = delete;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;

    SwatchKind kind() const { return kind_; }
    SwatchList& list() { return *list_; }
    SwatchLibraries& libraries() { return libraries_; }
    // The scene the records' members (or names) live in.
    virtual SceneX* libraryScene() = 0;
    // A new empty record of the kind on the scene, as a file is read into it.
    virtual VellStyle* makeEmptyRecord(SceneX* scene) = 0;
    // The member a record of the kind holds in the scene under the name, or null (lighting styles: none).
    virtual SceneMember* kindMember(SceneX* scene, const char* name);
    // The first member of the kind in a scene read from a swatch file (lighting styles: none).
    virtual SceneMember* readMemberOf(SceneX& scene);
    // Makes the record one of this library's: its thumbnails render in the libraries' studio.
    VellStyle* adopt(VellStyle* record);

    // Removes the selected records (or all), deleting their files with withFiles.
    void removeSwatches(bool selectedOnly, bool withFiles);
    // Writes the library into the file: 0, or -1 when it cannot be written (a file it would replace is kept).
    int exportLibrary(const char* path);
    // Reads a library file into this one, answering its name clashes; with replaceAll the old swatches go once
    // the file's records are read. 0, -1 when the file cannot be opened.
    int importLibrary(const char* path, bool replaceAll);

    // Stores the record's swatch file (or every binned one when none; none with indexOnly) and the index.
    void store(VellStyle* record, bool indexOnly);
    void refreshPanels();

    // Reading the library from its folder: merges the record read from one swatch file (its member in the
    // temporary scene) into the library, each kept swatch put at the front. Answers whether the file's swatch
    // was taken; matched counts the library's swatches the file matched.
    virtual bool mergeLoaded(VellStyle& read, SceneX& readScene, const char* name, bool merge, int& matched) = 0;
    // The file name of a record (the name of its member, or of a lighting style's scene).
    virtual const char* storedName(VellStyle& record);

protected:
    // The part of removeSwatches for one record.
    virtual void removeOne(VellStyle* record, bool withFiles);
    // After the records went.
    virtual void afterRemoving() {}
    // The scene written before the records in an export, made for the write; none for lighting styles.
    virtual void prepareExportScene() {}
    // The question on a name clash while an import's members are merged into the library scene.
    virtual int answerClash(SceneMember* existing, SceneMember* incoming);
    // Whether an import merges its scene into the library scene.
    virtual bool mergesImportScene() const { return true; }
    // Places one record an import brought; the library list is current again.
    virtual void placeImported(VellStyle& incoming, int rowOffset);
    // Resets the clash answers of an import.
    virtual void startImport() { clashAnswer_ = 0; }
    // Around the merge and placing of an import's records, once the old ones went (with replace all).
    virtual void beforeImportMerge(bool replaceAll) { (void)replaceAll; }
    virtual void afterImport() {}
    int askOnce(int& answer, const char* message);
    // Puts the dragged record in the bin of the occupant, moving the occupant and every record after it one bin
    // on (the list being in bin order); the hole the dragged record leaves is closed by the next compaction.
    void insertInFrontOf(VellStyle* dragged, VellStyle* occupant);
    // How a file read from the library folder meets the member kinds' libraries.
    struct MergeRule {
        // Whether the namesake in the library scene is looked for also without merging.
        bool namesakeAlways = false;
        const char* className = "";
        // The binned swatch whose member equals the read one by content, with merging (none: not looked for).
        SceneMember* (*equivalent)(VellSceneManager& manager, SceneMember* read) = nullptr;
        // Whether an equivalent namesake counts as a match.
        bool namesakeMatches = false;
        // The copy mode of a new swatch with and without merging.
        int mergeMode = 2;
        int plainMode = 1;
        // Whether a new swatch is given bin (0, 0) before it goes to the front.
        bool firstBin = false;
    };
    bool mergeMemberSwatch(VellStyle& read, SceneX& readScene, const char* name, bool merge, int& matched,
                           const MergeRule& rule);
    // The member gets a name free in its scene.
    static void renameAside(SceneMember* namesake);
    // As renameAside, for a member of the library scene: the list learns that a swatch's name changed.
    void renameLibraryNamesakeAside(SceneMember* namesake);
    void deleteSwatchFile(VellStyle& record);

    SwatchLibraries& libraries_;
    std::unique_ptr<SceneX> ownedTemporaryScene_;
    SceneX* temporaryScene_ = nullptr;
    int clashAnswer_ = 0;

private:
    static int readBegin(CommandIO* io, CommandEnabler* object);
    static void fillKeywords(NameTable& table);
    void writeRecordBlock(CommandIO* io, VellStyle& record);
    void endTemporaryState();

    SwatchKind kind_;
    std::unique_ptr<SwatchList> list_;
    // Records an import's blocks made that have not (yet) joined the list.
    std::vector<VellStyle*> pendingRecords_;
};
