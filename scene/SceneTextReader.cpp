// SceneTextReader: reads a scene's text into a scene and relinks its members.
#include "scene/SceneTextReader.h"

#include "foundation/AFileIO.h"
#include "foundation/LastErrorText.h"
#include "scene/DAGNode.h"
#include "scene/ObjectC.h"
#include "scene/SceneX.h"

#include <cstdio>

namespace {

// Clusters own their members, so a cluster that is its own member, directly or through other clusters, can
// neither be bounded nor destroyed soundly: such a file is refused.
int refuseClusterLoops(SceneX* scene) {
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (object->classCode() != 3 || !static_cast<ObjectC*>(object)->containsItself()) continue;
        setLastErrorText("Scene error: cluster <<%s>> is a member of itself.", object->name());
        return -1;
    }
    return 0;
}

} // namespace

int SceneTextReader::read(SceneX* scene, CommandIO* io) {
    clearLastErrorText();
    if (io->readObject(scene) != 0) return -1;
    return finish(scene);
}

int SceneTextReader::finish(SceneX* scene) {
    if (DAGNode::linkPendingParents(scene) != 0) return -1;
    if (refuseClusterLoops(scene) != 0) return -1;
    scene->relinkAll();
    return 0;
}

SceneX* SceneTextReader::readFile(const char* path, char* message, int messageSize) {
    if (message && messageSize > 0) message[0] = '\0';
    auto* scene = new SceneX();
    int result;
    {
        AFileIO io(scene, false);
        if (io.openInput(path) != 0) {
            if (message && messageSize > 0) std::snprintf(message, messageSize, "Unable to open '%s'.", path);
            delete scene;
            return nullptr;
        }
        result = read(scene, &io);
    }
    if (result != 0) {
        if (message && messageSize > 0) copyLastErrorText(message, messageSize);
        delete scene;
        return nullptr;
    }
    // A scene that opens despite unreadable values carries the reader's warning about them.
    if (message && messageSize > 0 && !lastErrorTextIsEmpty()) copyLastErrorText(message, messageSize);
    return scene;
}
