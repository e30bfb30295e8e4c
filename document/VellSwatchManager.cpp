// What every swatch library shares: removing swatches, exporting and importing library files, storing.
#include "document/VellSwatchManager.h"

#include "document/SceneMerging.h"
#include "document/ObjectFiles.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchStudio.h"
#include "document/VellSceneManager.h"
#include "document/VellStyle.h"
#include "foundation/AFileIO.h"
#include "foundation/NameTable.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cstring>

// Keeps one library of swatches: removes them and their files, exports and imports the library as
// a file, and takes in swatches read from the library folder. An import swaps an empty list in for
// list_, lets the keyword reader fill it beside a temporary scene, swaps back, merges the scene's
// members into the library scene and then copies the records over. list_, temporaryScene_ and
// pendingRecords_ carry the state between those steps, and endTemporaryState clears the last two
// after an export or import. Virtual methods supply what differs between the kinds.
VellSwatchManager::VellSwatchManager(SwatchLibraries& libraries, SwatchKind kind, int columns)
    : libraries_(libraries), kind_(kind), list_(std::make_unique<SwatchList>(columns)) {}

VellSwatchManager::~VellSwatchManager() {
    // pendingRecords_ holds raw pointers, so destroying the vector alone would leak the records.
    endTemporaryState();
}

void VellSwatchManager::fillKeywords(NameTable& table) {
    registerKeywordIn(table, "begin", readBegin);
}

// The table is built on the first call and shared by all managers, so readBegin is static and gets
// its manager as the object argument.
NameTable* VellSwatchManager::keywordTable() {
    static KeywordTable keywords(fillKeywords);
    return keywords.table();
}

SceneMember* VellSwatchManager::kindMember(SceneX*, const char*) {
    return nullptr;
}

SceneMember* VellSwatchManager::readMemberOf(SceneX&) {
    return nullptr;
}

VellStyle* VellSwatchManager::adopt(VellStyle* record) {
    // Null passes through, so callers can wrap the result of copyOn or takeOn without testing it
    // first.
    if (record != nullptr) record->setStudio(&libraries_.studio());
    return record;
}

const char* VellSwatchManager::storedName(VellStyle& record) {
    return record.name();
}

void VellSwatchManager::store(VellStyle* record, bool indexOnly) {
    libraries_.sceneManager().saveSwatchLibrary(kind_, record, indexOnly);
}

void VellSwatchManager::refreshPanels() {
    switch (kind_) {
    case kSwatchMaterial:
        libraries_.refreshPanel(6);
        libraries_.refreshPanel(8);
        libraries_.refreshPanel(7);
        break;
    case kSwatchObjectStyle: libraries_.refreshPanel(5); break;
    case kSwatchLight: libraries_.refreshPanel(10); break;
    case kSwatchLightingStyle: libraries_.refreshPanel(11); break;
    }
}

void VellSwatchManager::deleteSwatchFile(VellStyle& record) {
    libraries_.sceneManager().deleteSwatchFile(kind_, storedName(record));
}

// The file goes first because its name is read from the record, and the panels drop their pointers
// before the list lets the record go.
void VellSwatchManager::removeOne(VellStyle* record, bool withFiles) {
    if (withFiles) deleteSwatchFile(*record);
    libraries_.panels().forget(record);
    list_->remove(record);
}

void VellSwatchManager::removeSwatches(bool selectedOnly, bool withFiles) {
    // Walks from the end so that a removal shifts only records already visited: taking out index 3
    // of 5 moves index 4 down to 3, and the loop goes on with 2.
    for (int i = list_->count() - 1; i >= 0; --i) {
        VellStyle* record = list_->at(i);
        if (selectedOnly && record->displayState() == VellStyle::kNotSelected) continue;
        removeOne(record, withFiles);
    }
    afterRemoving();
    list_->recountRows();
    // Closing the holes moves bins, so the index is written again after it. Without files, neither
    // the bins nor the stored index are touched here.
    if (withFiles) {
        list_->compact();
        store(nullptr, true);
    }
    refreshPanels();
}

// ---- export ----

void VellSwatchManager::writeRecordBlock(CommandIO* io, VellStyle& record) {
    // readBegin compares this word with the class name of an empty record, so both must come from
    // className().
    io->writeFormattedLine("begin %s\n", record.className());
    io->pushObject(&record);
    // A body that fails gets no Name line, but the end line and popObject still follow, so the
    // block and the object stack stay balanced.
    if (record.writeBody(io) == 0) {
        // The name binds the record to its member when the file is imported again.
        char name[2 * 256 + 2];
        // The buffer has 514 bytes, which leaves a name of 255 characters room to double when its
        // quotes are escaped.
        std::snprintf(name, sizeof name, "%s", record.name());
        CommandEnabler::escapeQuotes(name, sizeof name, sizeof name - 1);
        io->writeFormattedLine("Name \"%s\"\n", name);
    }
    io->popObject();
    io->writeFormattedLine("end %s\n", record.className());
}

int VellSwatchManager::writeBody(CommandIO* io) {
    // The scene block comes before the records so that, on import, the members already exist when
    // a Name line looks for one. writeAll is forced on for this write only and then put back.
    if (temporaryScene_ != nullptr) {
        const uint8_t writeAll = temporaryScene_->writeAll;
        temporaryScene_->writeAll = 1;
        temporaryScene_->writeBlock(io);
        temporaryScene_->writeAll = writeAll;
    }
    for (int i = 0; i < list_->count(); ++i)
        if (list_->at(i)->hasBin()) writeRecordBlock(io, *list_->at(i));
    return 0;
}

int VellSwatchManager::exportLibrary(const char* path) {
    // This may set up temporaryScene_ for writeBody, so endTemporaryState runs below even when the
    // file could not be opened.
    prepareExportScene();
    AFileIO io(this, false);
    int result = io.openOutput(path);
    if (result == 0) {
        writeBody(&io);
        result = io.closeOutput();
    }
    endTemporaryState();
    return result;
}

// ---- import ----

int VellSwatchManager::readBegin(CommandIO* io, CommandEnabler* object) {
    auto* manager = static_cast<VellSwatchManager*>(object);
    char word[CommandIO::tokenSize];
    // Without a temporary scene no import is under way and the block is refused. Any -1 from here
    // ends the reading loop of importLibrary.
    if (io->readToken(word, sizeof word) != 0 || manager->temporaryScene_ == nullptr) return -1;
    if (std::strcmp(word, "SceneX") == 0) {
        if (!manager->mergesImportScene()) return -1;
        return readSceneBlock(io, manager->temporaryScene_) != nullptr ? 0 : -1;
    }
    // The empty record is made first because its class name decides whether the block is of this
    // library's kind; on a mismatch it is deleted again.
    VellStyle* record = manager->makeEmptyRecord(manager->temporaryScene_);
    if (record == nullptr || std::strcmp(word, record->className()) != 0) {
        delete record;
        return -1;
    }
    manager->adopt(record);
    record->setReadingList(manager->list_.get());
    // Until the record joins the list, this entry is what frees it if the import stops inside its
    // block.
    manager->pendingRecords_.push_back(record);
    io->pushObject(record);
    return 0;
}

int VellSwatchManager::askOnce(int& answer, const char* message) {
    // Zero means not asked yet, so the question appears once per import and later clashes reuse
    // the answer. A reply outside 1 to 3 counts as 3, ignore new; a reply of 2 gives
    // kClashRenameNew with kClashForAll.
    if (answer == 0) {
        answer = libraries_.ask(message, "Replace old", "Rename new", "Ignore new");
        if (answer < 1 || answer > 3) answer = 3;
    }
    static constexpr int kClashFlags[] = {0, kClashReplaceOld, kClashRenameNew, kClashIgnoreNew};
    return kClashFlags[answer] | kClashForAll;
}

// Renames without asking and leaves clashAnswer_ at 0, so importLibrary goes on to place the
// records.
int VellSwatchManager::answerClash(SceneMember*, SceneMember*) {
    return kClashRenameNew | kClashForAll;
}

void VellSwatchManager::placeImported(VellStyle& incoming, int rowOffset) {
    SceneMember* incomingMember = incoming.member();
    // A record that found no member has nothing to show in the library and is left out.
    if (incomingMember == nullptr) return;
    SceneX* library = libraryScene();
    SceneMember* member = kindMember(library, incomingMember->name());
    if (member == nullptr) return;
    int row = incoming.binRow(), column = incoming.binColumn();
    // Imported rows go below the existing ones: with an offset of 4, row 1 becomes row 5. A
    // negative row means no bin and stays as it is.
    if (row >= 0) row += rowOffset;
    if (VellStyle* old = list_->findByName(member->name())) {
        if (clashAnswer_ == 3) return;
        // The replacement takes over the old swatch's bin. If the old one has none, the imported
        // position stands, except for object styles, which take the old values regardless.
        if (old->hasBin() || kind_ == kSwatchObjectStyle) row = old->binRow(), column = old->binColumn();
        SwatchPanelModel& panels = libraries_.panels();
        // Read before forget, which makes the panels drop the old record; the bin above is
        // likewise read before the old record is removed.
        const bool edited = panels.materialEditor == old;
        panels.forget(old);
        list_->remove(old);
        VellStyle* copy = adopt(incoming.copyOn(library, member->name(), 1));
        if (!list_->add(copy, row, column)) {
            delete copy;
            return;
        }
        // The editor shows the swatch that replaced the one it showed.
        if (edited) panels.materialEditor = copy;
        return;
    }
    VellStyle* copy = adopt(incoming.copyOn(library, member->name(), 1));
    if (!list_->add(copy, row, column)) delete copy;
}

// Records are deleted before the scene they were made on. The plain pointer is cleared too, so a
// second call finds nothing to do.
void VellSwatchManager::endTemporaryState() {
    for (VellStyle* record : pendingRecords_) delete record;
    pendingRecords_.clear();
    ownedTemporaryScene_.reset();
    temporaryScene_ = nullptr;
}

int VellSwatchManager::importLibrary(const char* path, bool replaceAll) {
    AFileIO io(this, false);
    if (io.openInput(path) != 0) return -1;
    startImport();
    auto imported = std::make_unique<SwatchList>(list_->columns());
    ownedTemporaryScene_ = std::make_unique<SceneX>();
    temporaryScene_ = ownedTemporaryScene_.get();
    // readBegin and the records work on list_, so during reading it must be the empty list; the
    // library's own records stay out of reach until the swap back.
    list_.swap(imported);
    io.pushObject(this);
    // Reading ends when the manager itself is popped, when the input runs out or when a command
    // fails. Records read up to then are still imported.
    const int depth = io.depth();
    while (io.depth() >= depth && io.hasInput())
        if (io.processNextCommand() != 0) break;
    while (io.depth() > 0) io.popObject();
    list_.swap(imported);
    // Records that joined the imported list are its own now.
    pendingRecords_.erase(std::remove_if(pendingRecords_.begin(), pendingRecords_.end(),
                                         [&](VellStyle* record) { return imported->indexOf(record) >= 0; }),
                          pendingRecords_.end());
    // The records still point to the list they were read into, which goes away at the end of this
    // method.
    for (int i = 0; i < imported->count(); ++i) imported->at(i)->setReadingList(nullptr);

    // The old swatches go only now that the file's swatches are read: a file that holds none replaces nothing.
    if (replaceAll && imported->count() > 0) removeSwatches(false, true);
    beforeImportMerge(replaceAll);
    VellSceneManager& manager = libraries_.sceneManager();
    // Pictures are relinked on the temporary scene, before its members are merged into the library
    // scene.
    if (kind_ == kSwatchMaterial || kind_ == kSwatchObjectStyle)
        manager.relinkSceneMaps(temporaryScene_, manager.missingPictureLocator(), true, false);
    if (mergesImportScene()) {
        mergeScene(
            libraryScene(), temporaryScene_,
            [this](SceneMember* existing, SceneMember* incoming) { return answerClash(existing, incoming); }, nullptr,
            false);
    }
    if (clashAnswer_ != 3) {
        // Taken once, before the first record is placed, so all imported records move down by the
        // same number of rows and keep their layout.
        const int rowOffset = list_->rows();
        for (int i = 0; i < imported->count(); ++i) placeImported(*imported->at(i), rowOffset);
        list_->recountRows();
        store(nullptr, false);
    }
    // The imported records belong to the temporary scene: they go before it.
    imported.reset();
    endTemporaryState();
    afterImport();
    refreshPanels();
    return 0;
}

// ---- reading the library folder ----

void VellSwatchManager::renameAside(SceneMember* namesake) {
    SceneX* scene = namesake->scene();
    if (scene == nullptr) return;
    char name[256];
    std::snprintf(name, sizeof name, "%s", namesake->name());
    // makeUniqueName changes the buffer in place, so it works on a copy of the name and the member
    // is renamed afterwards.
    scene->makeUniqueName(name);
    namesake->rename(name);
}

void VellSwatchManager::renameLibraryNamesakeAside(SceneMember* namesake) {
    renameAside(namesake);
    // The swatch of the member, if the list holds one, now goes by the new name.
    list_->namesChanged();
}

// Tries three ways in order: a binned swatch of equal content, an equivalent member of the same
// name, then a new swatch. The first two bring the library's own swatch to the front and drop the
// one read. False means the file held no member of the kind or there is no library scene.
bool VellSwatchManager::mergeMemberSwatch(VellStyle& read, SceneX& readScene, const char* name, bool merge,
                                          int& matched, const MergeRule& rule) {
    SceneMember* readMember = readMemberOf(readScene);
    if (readMember == nullptr) return false;
    // The file's member carries the name the index gives the swatch.
    if (std::strcmp(readMember->name(), name) != 0) readMember->rename(name);
    read.setMemberRef(readMember->nameRef(), nullptr);
    SceneX* library = libraryScene();
    if (library == nullptr) return false;
    VellSceneManager& manager = libraries_.sceneManager();
    if (merge && rule.equivalent != nullptr) {
        if (SceneMember* same = rule.equivalent(manager, readMember)) {
            VellStyle* swatch = list_->findByName(same->name());
            if (swatch != nullptr && swatch->hasBin()) {
                list_->addAtFront(swatch);
                ++matched;
                return true;
            }
        }
    }
    SceneMember* namesake = merge || rule.namesakeAlways ? library->findMember(name) : nullptr;
    if (namesake != nullptr && std::strcmp(namesake->className(), rule.className) == 0 &&
        readMember->isEquivalentTo(namesake)) {
        VellStyle* swatch = list_->findByName(name);
        // The library can hold the member without a swatch for it; one is then made under the same
        // name.
        if (swatch == nullptr) swatch = adopt(read.takeOn(library, name, 1));
        list_->addAtFront(swatch);
        if (rule.namesakeMatches) ++matched;
        return true;
    }
    // A namesake that differs gives up its name before the new swatch is taken, so the file's
    // swatch keeps the name the index knows.
    if (namesake != nullptr) renameLibraryNamesakeAside(namesake);
    // The file's record goes with its scene once merged: the new swatch takes its material rather than a copy.
    VellStyle* swatch = adopt(read.takeOn(library, name, merge ? rule.mergeMode : rule.plainMode));
    if (rule.firstBin) swatch->setBinPosition(0, 0);
    list_->addAtFront(swatch);
    return true;
}

// ---- gestures ----

void VellSwatchManager::insertInFrontOf(VellStyle* dragged, VellStyle* occupant) {
    if (dragged == occupant || occupant == nullptr || !occupant->hasBin()) return;
    const int columns = list_->columns();
    // Saved before the loop, which moves the occupant as well.
    const int freedRow = occupant->binRow(), freedColumn = occupant->binColumn();
    // Goes from the last record back to the occupant, moving each binned one on by one bin; with 4
    // columns, (0, 3) wraps to (1, 0). A dragged record behind the occupant is shifted too, then
    // gets its final bin below.
    for (int i = list_->count() - 1; i >= 0; --i) {
        VellStyle* record = list_->at(i);
        if (!record->hasBin()) continue;
        const int column = record->binColumn() + 1;
        if (column < columns)
            record->setBinPosition(record->binRow(), column);
        else
            record->setBinPosition(record->binRow() + 1, 0);
        if (record == occupant) break;
    }
    dragged->setBinPosition(freedRow, freedColumn);
    list_->recountRows();
}
