// Scene text of SceneX: the scene's keywords, the "begin" handler that creates members of the registered
// classes by class name while reading, and the full and partial writers.
#include "foundation/CommandIO.h"
#include "scene/MemberRegistry.h"
#include "scene/SceneTiming.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>

namespace {

SceneX* asScene(CommandEnabler* object) {
    return static_cast<SceneX*>(object);
}

// The provisional name of a member being read: a kind word and the process-wide creation counter. Profiles and
// materials pass through the unique-name step. A name the table already holds is passed over for the next
// number, whether a member holds it (creating the new member would take the name over, '|' names included) or
// only references do (a cluster's member or a child's parent named before its block: they must resolve to the
// member stored under that name, not to this one).
void provisionalName(SceneX* scene, char (&name)[256], const char* prefix, bool alwaysUnique) {
    do {
        std::snprintf(name, sizeof name, "%s%d", prefix, SceneX::nextCreationNumber());
        if (alwaysUnique) scene->makeUniqueName(name);
    } while (scene->nameTable().find(name) != nullptr);
}

// A member of a registered class with a provisional name, or null for a class the registry does not know.
SceneMember* createMember(SceneX* scene, const char* className) {
    const MemberClass* memberClass = MemberRegistry::find(className);
    if (memberClass == nullptr || memberClass->create == nullptr) return nullptr;
    char name[256];
    provisionalName(scene, name, memberClass->namePrefix, memberClass->alwaysUnique);
    SceneMember* member = memberClass->create(scene, name);
    member->setProvisionalName(true);
    return member;
}

int readBegin(CommandIO* io, CommandEnabler* object) {
    SceneX* scene = asScene(object);
    char className[256];
    if (io->readToken(className, sizeof className) < 0) return -1;
    if (std::strcmp(className, "AnimGlobals") == 0) {
        if (scene->timing() == nullptr) return -1;
        io->pushObject(scene->timing());
        return 0;
    }
    SceneMember* member = createMember(scene, className);
    if (member == nullptr) return -1;
    io->pushObject(member);
    return 0;
}

int readName(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) < 0) return -1;
    asScene(object)->setSceneName(token);
    return 0;
}

// "select" and "selectToggle": the member bound to the name, in the scene being read.
template <bool Toggle>
int readSelect(CommandIO* io, CommandEnabler* object) {
    SceneX* scene = asScene(object);
    char token[256];
    if (io->readToken(token, sizeof token) < 0) return -1;
    SceneMember* member = scene->findMember(token);
    if (member == nullptr) return -1;
    if (Toggle)
        scene->toggleSelected(member, true);
    else
        scene->selectOnly(member, true);
    return 0;
}

int readDelete(CommandIO*, CommandEnabler* object) {
    asScene(object)->deleteSelection(false);
    return 0;
}

int readQuery(CommandIO* io, CommandEnabler* object) {
    asScene(object)->writeBlock(io);
    return 0;
}

int readDump(CommandIO* io, CommandEnabler* object) {
    asScene(object)->writeBody(io);
    return 0;
}

bool isTemporaryName(const char* name) {
    return name[0] == '_' && name[1] == '_';
}

} // namespace

NameTable* SceneX::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerKeywordIn(table, "name", readName);
        registerKeywordIn(table, "select", readSelect<false>);
        registerKeywordIn(table, "selectToggle", readSelect<true>);
        registerKeywordIn(table, "begin", readBegin);
        registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
        registerKeywordIn(table, "delete", readDelete);
        registerKeywordIn(table, "query", readQuery);
        registerKeywordIn(table, "dump", readDump);
        registerKeywordIn(table, "?", readQuery);
    });
    return keywords.table();
}

const char* SceneX::className() const {
    return "SceneX";
}

void SceneX::writeMemberBlocks(CommandIO* io, DynArray<SceneMember*>* const* lists, int listCount, bool exported) {
    for (int l = 0; l < listCount; ++l) {
        DynArray<SceneMember*>& list = *lists[l];
        for (int i = 0; i < list.count(); ++i) {
            SceneMember* member = list[i];
            if (exported) {
                if (writeAll || member->exportMark()) member->writeBlock(io);
            } else if ((writeAll || member->mark()) && !isTemporaryName(member->name())) {
                member->writeBlock(io);
            }
        }
    }
}

int SceneX::writeBody(CommandIO* io) {
    char quoted[256];
    std::snprintf(quoted, sizeof quoted, "%s", name_);
    CommandEnabler::escapeQuotes(quoted);
    io->writeFormattedLine("name \"%s\"\n", quoted);
    if (timing_ && timing_->isModified()) timing_->writeBlock(io);
    DynArray<SceneMember*>* lists[] = {&cameras_, &imageFiles_, &imageMaps_, &materials_, &textBlocks_, &objectStyles_,
                                       &groups_,  &objects_,    &lights_,    &profiles_,  &tracks_};
    writeMemberBlocks(io, lists, sizeof lists / sizeof lists[0], false);
    return 0;
}

int SceneX::writeExportedMembers(CommandIO* io) {
    DynArray<SceneMember*>* lists[] = {&imageFiles_,   &imageMaps_, &materials_, &textBlocks_,
                                       &objectStyles_, &objects_,   &profiles_};
    writeMemberBlocks(io, lists, sizeof lists / sizeof lists[0], true);
    return 0;
}
