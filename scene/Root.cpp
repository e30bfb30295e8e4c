// Root: the top of a scene's node tree, named "root".
#include "scene/Root.h"

#include "foundation/CommandIO.h"
#include "scene/SceneX.h"

namespace {

// Registered in Root's own keyword table, which is what makes the unchecked cast valid. A failed
// read answers -1 and leaves the scene's name as it was.
int readSceneName(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) < 0) return -1;
    static_cast<Root*>(object)->scene()->setSceneName(token);
    return 0;
}

} // namespace

Root::Root(SceneX* scene) : DAGNode(scene, kMemberRoot, "root") {}

NameTable* Root::keywordTable() {
    // Built once, on the first call, and shared by every Root.
    static KeywordTable keywords([](NameTable& table) {
        registerNodeKeywords(table);
        registerKeywordIn(table, "name", readSceneName);
    });
    return keywords.table();
}

const char* Root::className() const {
    return "Root";
}
int Root::memberKind() const {
    return kMemberRoot;
}
void Root::markUsed() {
    setUsedMark();
}
