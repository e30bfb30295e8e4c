// The Material Editor's interface-state record and its keywords.
#include "panels/materials/VellMaterialPanelUIState.h"

#include "foundation/CommandIO.h"
#include "scene/MemberKind.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

namespace {

VellMaterialPanelUIState& of(CommandEnabler* object) {
    return *static_cast<VellMaterialPanelUIState*>(object);
}

int readCurrentMaterial(CommandIO* io, CommandEnabler* object) {
    char name[256];
    if (io->readToken(name, sizeof name) != 0) return -1;
    VellMaterialPanelUIState& state = of(object);
    // No member is named with a quote, a backslash or a control character: such a name could not be written back
    // as the one token it was read as.
    bool writable = true;
    for (const char* c = name; *c != '\0'; ++c)
        if (*c == '"' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20) writable = false;
    if (!writable) {
        io->noteRecovery("The editor's material name \"%s\" cannot be a material's; it is left out.", name);
        return 0;
    }
    state.materialName.assignCString(name);
    if (SceneX* scene = state.documentScene())
        if (SceneMember* material = scene->findOfKind(name, kMemberMaterial)) material->setKeep(1);
    return 0;
}

int readChannelOpen(CommandIO* io, CommandEnabler* object) {
    int index = 0, flag = 0;
    if (io->readSwitch(&index) != 0 || io->readSwitch(&flag) != 0) return -1;
    // A row the editor does not have is no damage: the line is read and left.
    of(object).setChannelOpen(index, flag != 0);
    return 0;
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "CurrentMaterial", readCurrentMaterial);
    CommandEnabler::registerKeywordIn(table, "ChannelOpen", readChannelOpen);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

NameTable* VellMaterialPanelUIState::keywordTable() {
    static KeywordTable keywords(fillKeywords, 7);
    return keywords.table();
}

bool VellMaterialPanelUIState::setChannelOpen(int index, bool open) {
    if (index < 0 || index >= kRowCount) return false;
    while (channelOpen.count() < index + 1) channelOpen.append(0);
    channelOpen.setCount(index + 1);
    channelOpen[index] = open ? 1 : 0;
    return true;
}

int VellMaterialPanelUIState::writeBody(CommandIO* io) {
    if (SceneX* scene = documentScene(); scene != nullptr && scene->prefsMode != 0) return 0;
    io->writeFormattedLine("CurrentMaterial \"%s\"\n", materialName.cString());
    for (int i = 0; i < channelOpen.count(); ++i)
        io->writeFormattedLine("ChannelOpen %d %d\n", i, channelOpen[i] ? 1 : 0);
    return 0;
}
