// Scene text is outside input: any bytes must give either a scene or the reader's failure, never a crash, a
// hang or an overrun. A scene that was read must also write a text that reads back, and writing that second
// scene must give the same text again.
#include "document/MemberKinds.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/SceneTextRoundTrip.h"
#include "scene/DAGNode.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <memory>

namespace {

// Uses a scene as a user would after opening it: the scene's box, every node's world matrix and box, the
// selection built, reordered and cleared. Deep hierarchies make each world matrix a walk up the chain, so the
// number of nodes asked is bounded.
void exerciseScene(SceneX* scene) {
    scene->bounds();
    int asked = 0;
    for (int kind : {kMemberCamera, kMemberLight, kMemberGroup, kMemberObject}) {
        DynArray<SceneMember*>* list = scene->listForKind(kind);
        for (int i = 0; list && i < list->count() && asked < 256; ++i, ++asked) {
            auto* node = static_cast<DAGNode*>((*list)[i]);
            node->worldMatrix();
            node->worldBounds();
            node->topLevelAncestor();
        }
    }
    for (int i = 0; i < scene->objectCount() && i < 64; ++i) {
        Object* object = scene->objectAt(i);
        if (i == 0)
            scene->selectOnly(object, true);
        else
            scene->addToSelection(object, {.notify = true, .useTarget = i % 2 == 0, .expand = true});
        if (i % 3 == 0) scene->moveToFront(object);
    }
    if (scene->selectionCount() > 0) scene->makePrimarySelected(scene->selectionAt(scene->selectionCount() - 1));
    for (int i = 0; i < scene->selectionCount(); ++i) scene->isSelected(scene->selectionAt(i));
    scene->clearSelection(true);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    // Meshes as fine as the panels allow are legitimate but slow under the sanitizers; the reader's paths are the
    // same with coarse ones.
    static const bool coarse = (ObjectP::setSegmentLimit(6), true);
    (void)coarse;
    // The files live in memory: a run leaves nothing on disk.
    static MemoryFile input("scene-input");
    input.assign(data, size);

    char message[300];
    std::unique_ptr<SceneX> scene(SceneTextReader::readFile(input.path(), message, sizeof message));
    if (!scene) return 0;
    exerciseScene(scene.get());
    std::unique_ptr<SceneX> third = checkSceneTextRoundTrip(std::move(scene));
    // Deleting what is selected destroys objects with their descendants and clusters with their members.
    for (int i = 0; i < third->objectCount(); i += 2) third->addToSelection(third->objectAt(i), {.expand = true});
    third->deleteSelection(true);
    third->bounds();
    return 0;
}
