// The quoted texts of the interface-state records.
#include "panels/UIStateText.h"

#include <vector>

#include "foundation/CommandEnabler.h"
#include "foundation/CommandIO.h"
#include "scene/SceneX.h"
#include "views/ToolShelfIds.h"

int readWholeToken(CommandIO* io, std::string& out) {
    // Sized from the reader's own line buffer plus one, so that a long path is not cut by a
    // smaller fixed array here.
    std::vector<char> token(CommandIO::lineBufferSize + 1, '\0');
    if (io->readToken(token.data(), static_cast<int>(token.size())) != 0) return -1;
    out.assign(token.data());
    return 0;
}

void writeToolShelfLines(CommandIO* io, int mode, int tool, int subTool) {
    io->writeFormattedLine("Mode %s\n", quotedText(toolShelfName(mode)).c_str());
    io->writeFormattedLine("Tool %s\n", quotedText(toolShelfName(tool)).c_str());
    io->writeFormattedLine("SubTool %s\n", quotedText(toolShelfName(subTool)).c_str());
}

bool writingPrefsOf(const std::function<SceneX*()>& documentScene) {
    // Calling an empty std::function throws, so a missing hook is treated like a missing scene:
    // not the Prefs file.
    SceneX* scene = documentScene ? documentScene() : nullptr;
    return scene != nullptr && scene->prefsMode != 0;
}

std::string quotedText(const std::string& text) {
    // Escaping happens in place, so the buffer has two places for each character and two more: a
    // text of 3 characters gets 8 bytes, zero-filled so that the copied text is terminated.
    std::vector<char> buffer(text.size() * 2 + 2, '\0');
    text.copy(buffer.data(), text.size());
    const int size = static_cast<int>(buffer.size());
    CommandEnabler::escapeQuotes(buffer.data(), size, size - 1);
    return "\"" + std::string(buffer.data()) + "\"";
}
