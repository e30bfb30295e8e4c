// The swatch libraries on disk: writing swatch files and indexes, reading the libraries back, and adding the
// swatches a scene brought.
#include "document/SwatchLibraries.h"
#include "document/VellMaterialManager.h"
#include "document/VellSceneManager.h"
#include "document/VellStyle.h"
#include "document/VellSwatchManager.h"
#include "extrude/ObjectXStyle.h"
#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "foundation/LastErrorText.h"
#include "platform/sys/Trash.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kPurgeUnusedObjects = 1;

// What the storage does differently per kind.
struct KindStorage {
    int thumbnailWidth;
    int thumbnailHeight;
    int panel;
    const char* unableMessage;
    const char* reportLine;
};

const KindStorage& storageOf(int kind) {
    static const KindStorage kinds[] = {
        {50, 50, 6, "\rUnable to load Material swatch: %s", "%s- Materials (%d)\r"},
        {64, 73, 5, "\rUnable to load Object Style swatch: %s", "%s- Object Styles (%d)\r"},
        {50, 50, 10, "\rUnable to load Light swatch: %s", "%s- Lighting (%d)\r"},
        {110, 73, 11, "\rUnable to load Lighting Style swatch: %s", "%s- Lighting Styles (%d)\r"},
    };
    return kinds[kind >= kSwatchMaterial && kind <= kSwatchLightingStyle ? kind - kSwatchMaterial : 0];
}

// An output file that collects what is written, so that a swatch file is compared before it is replaced.
class CollectedFile : public AFile {
public:
    CollectedFile() : AFile("") {}
    int write(const void* data, int n) override {
        if (n > 0) bytes.append(static_cast<const char*>(data), static_cast<size_t>(n));
        return n;
    }
    std::string bytes;
};

void writeSwatchFile(int kind, VellStyle& record, const char* name) {
    FilePath path;
    if (swatchFilePath(path, kind, name).isEmpty()) return;
    CollectedFile file;
    {
        AFileIO io(&record, false);
        io.setOutput(&file);
        if (record.writeBody(&io) != 0) return;
        io.closeOutput();
    }
    replaceFileIfChanged(path.text(), file.bytes);
}

// The members an index can name: the kind's member in its scene, or a lighting style's scene.
bool storable(VellStyle& record) {
    return record.hasContent() && record.hasBin();
}

std::string withoutSuffix(const char* name) {
    char text[256];
    std::snprintf(text, sizeof text, "%s", name);
    SceneX::stripUniqueSuffix(text);
    return text;
}

// The first member of the list named as the given one but for its last '.'-suffix and equivalent to it.
SceneMember* firstEquivalent(DynArray<SceneMember*>* list, SceneMember* member) {
    if (list == nullptr || member == nullptr) return nullptr;
    const std::string base = withoutSuffix(member->name());
    for (SceneMember* candidate : *list)
        if (candidate != member && withoutSuffix(candidate->name()) == base && member->isEquivalentTo(candidate))
            return candidate;
    return nullptr;
}

} // namespace

int VellSceneManager::saveSwatchLibrary(int kind, VellStyle* swatch, bool indexOnly) {
    if (swatchLibraries_ == nullptr || swatchIndexName(kind) == nullptr) return 0;
    FilePath folder, index;
    if (swatchKindFolder(folder, kind, true).isEmpty() || swatchIndexPath(index, kind).isEmpty()) return 0;
    VellSwatchManager& manager = swatchLibraries_->manager(static_cast<SwatchKind>(kind));
    SwatchList& list = manager.list();
    std::string lines;
    for (int i = 0; i < list.count(); ++i) {
        VellStyle& record = *list.at(i);
        const char* name = manager.storedName(record);
        if (!indexOnly && (swatch == nullptr || swatch == &record) && record.hasBin())
            writeSwatchFile(kind, record, name);
        if (storable(record) && isLegalSwatchFileName(name)) lines += std::string(name) + "\n";
    }
    replaceFileIfChanged(index.text(), lines);
    return 0;
}

int VellSceneManager::loadSwatchLibrary(int kind, int* newCount, bool reset, bool merge) {
    if (swatchLibraries_ == nullptr || swatchIndexName(kind) == nullptr) return -1;
    const KindStorage& storage = storageOf(kind);
    VellSwatchManager& manager = swatchLibraries_->manager(static_cast<SwatchKind>(kind));
    if (reset) manager.removeSwatches(false, false);
    SwatchList& list = manager.list();
    int binnedBefore = 0;
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i)->hasBin()) ++binnedBefore;
    if (newCount != nullptr) *newCount = 0;
    std::vector<std::string> names;
    readLibraryIndex(kind, names);
    FilePath folder;
    const std::string folderPath = swatchKindFolder(folder, kind, false).text();
    int matched = 0;
    // Backwards, each swatch put at the front: the library ends in index order.
    std::optional<SwatchList::FrontAdditions> frontAdditions(std::in_place, list);
    for (size_t n = names.size(); n-- > 0;) {
        const std::string& name = names[n];
        // The index's names are legal file names; one that is gone fails to open and is passed over. (A check
        // for the file before making the scene cost every present file a second look-up of its path.)
        const std::string path = folderPath + "/" + name + swatchExtension(kind);
        SceneX readScene;
        std::unique_ptr<VellStyle> record(manager.adopt(manager.makeEmptyRecord(&readScene)));
        AFileIO io(record.get(), false);
        if (io.openInput(path.c_str()) != 0) continue;
        bool failed = false;
        while (io.hasInput() && io.depth() > 0) {
            clearLastErrorText();
            const int result = io.processNextCommand();
            if (!lastErrorTextIsEmpty()) swatchLibraries_->tell(lastErrorText());
            if (result != 0) {
                failed = result != -3;
                break;
            }
        }
        // A swatch file leaves its record's block open; a block inside it still open is a file cut short: the
        // user is told, and the half-read swatch is not taken.
        if (!failed && io.endedInsideBlock(1)) {
            swatchLibraries_->tell(lastErrorText());
            failed = true;
        }
        const bool hasMember =
            kind == kSwatchLightingStyle ? record->hasContent() : manager.readMemberOf(readScene) != nullptr;
        if (!hasMember) {
            char fileName[300], message[400];
            std::snprintf(fileName, sizeof fileName, "%s%s", name.c_str(), swatchExtension(kind));
            std::snprintf(message, sizeof message, storage.unableMessage, fileName);
            swatchLibraries_->tell(message);
            continue;
        }
        if (!failed) manager.mergeLoaded(*record, readScene, name.c_str(), merge, matched);
    }
    frontAdditions.reset();
    list.compact();
    bool rendered = false;
    for (int i = 0; i < list.count(); ++i) {
        bool one = false;
        list.at(i)->thumbnail(storage.thumbnailWidth, storage.thumbnailHeight, &one);
        rendered = rendered || one;
    }
    if (rendered) saveSwatchLibrary(kind, nullptr, false);
    if (newCount != nullptr) *newCount = binnedBefore - matched;
    swatchLibraries_->refreshPanel(storage.panel);
    if (kind == kSwatchMaterial && currentScene_ != nullptr) currentScene_->purgeUnused(kPurgeUnusedObjects, true);
    return 0;
}

void VellSceneManager::releaseSwatchRecords() {
    if (panelHooks_.swatchRecordsReleasing) panelHooks_.swatchRecordsReleasing();
    if (swatchLibraries_ != nullptr) swatchLibraries_->releaseRecords();
}

void VellSceneManager::deleteSwatchFile(int kind, const char* name) {
    FilePath path;
    if (swatchFilePath(path, kind, name).isEmpty()) return;
    // A removed swatch can be had back from the trash; where no trash takes it, it must still not come back as
    // a file of the folder at the next start.
    if (!moveToTrash(path.text())) std::remove(path.text());
}

int VellSceneManager::renameSwatchFile(int kind, const char* oldName, const char* newName) {
    FilePath from, to;
    if (swatchFilePath(from, kind, oldName).isEmpty() || swatchFilePath(to, kind, newName).isEmpty()) return -1;
    return std::rename(from.text(), to.text()) == 0 ? 0 : -1;
}

int VellSceneManager::saveSwatchIndexes() {
    // A library is written only while every one before it was: a failing disk stops at the first failure.
    for (int kind : {kSwatchMaterial, kSwatchObjectStyle, kSwatchLight, kSwatchLightingStyle})
        if (const int result = saveSwatchLibrary(kind, nullptr, false); result != 0) return result;
    return 0;
}

void VellSceneManager::loadSwatchLibraries(bool reset) {
    const HeldKeys keys = host_->heldKeys();
    if (keys.ctrl && keys.shift && !keys.alt) return;
    for (int kind : {kSwatchObjectStyle, kSwatchMaterial, kSwatchLight, kSwatchLightingStyle})
        loadSwatchLibrary(kind, nullptr, reset, false);
    if (currentScene_ == nullptr) return;
    // The swatches' pictures may have moved since the libraries were written: relinked pictures are written
    // back, so that the next run finds them at once.
    const MissingPictureLocator locate = pictureLocator();
    int relinked = 0;
    const MissingPictureLocator counting = [&](ImageFile* file, bool ask) {
        const int answer = locate(file, ask);
        if (answer == 0) ++relinked;
        return answer;
    };
    relinkSceneMaps(currentScene_, counting, true, false);
    if (relinked > 0) saveSwatchIndexes();
}

void VellSceneManager::addSwatchesFromScene() {
    if (swatchLibraries_ == nullptr || host_->heldKeys().shift) return;
    std::string message = "\rNew swatches have been found and added:\r";
    bool anyCounted = false, anyRead = false;
    for (int kind : {kSwatchMaterial, kSwatchObjectStyle, kSwatchLight, kSwatchLightingStyle}) {
        SwatchList& list = swatchLibraries_->manager(static_cast<SwatchKind>(kind)).list();
        bool binned = false;
        for (int i = 0; i < list.count(); ++i) {
            if (!list.at(i)->hasBin()) continue;
            list.at(i)->setThumbnailDirty(true);
            binned = true;
        }
        if (!binned) continue;
        int newCount = 0;
        loadSwatchLibrary(kind, &newCount, false, true);
        saveSwatchLibrary(kind, nullptr, false);
        anyRead = true;
        if (newCount > 0) {
            char line[600];
            std::snprintf(line, sizeof line, storageOf(kind).reportLine, "", newCount);
            message += line;
            anyCounted = true;
        }
    }
    if (anyCounted) swatchLibraries_->tell(message.c_str());
    // Unchanged files stay as they are: the libraries were written whole above.
    (void)anyRead;
}

MaterialX* VellSceneManager::findEquivalentMaterial(SceneMember* member) {
    if (currentScene_ == nullptr) return nullptr;
    DynArray<SceneMember*>* materials = currentScene_->listForKind(kMemberMaterial);
    return dynamic_cast<MaterialX*>(firstEquivalent(materials, member));
}

ObjectXStyle* VellSceneManager::findEquivalentObjectStyle(SceneMember* member) {
    if (currentScene_ == nullptr) return nullptr;
    DynArray<SceneMember*>* styles = currentScene_->listForKind(kMemberObjectStyle);
    return dynamic_cast<ObjectXStyle*>(firstEquivalent(styles, member));
}
