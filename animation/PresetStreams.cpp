// Shared steps of the animation preset files: the read loop, the end lines and the messages.
#include "animation/PresetStreams.h"

#include "animation/PresetPaths.h"
#include "foundation/AFileIO.h"
#include "foundation/CommandEnabler.h"
#include "foundation/LastErrorText.h"
#include "toolkit/ovAlert.h"

#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int kEndOfInput = -3;

} // namespace

int readPresetCommands(AFileIO& io, int baseDepth, int openAtEnd) {
    while (io.depth() > baseDepth && io.hasInput()) {
        clearLastErrorText();
        const int result = io.processNextCommand();
        if (!lastErrorTextIsEmpty()) ovMessageBox(lastErrorText(), nullptr);
        if (result == kEndOfInput) return 0;
        if (result != 0) return result;
    }
    // A preset cut short keeps what was read before the cut, and the user is told that the rest is missing.
    if (io.endedInsideBlock(baseDepth + openAtEnd)) ovMessageBox(lastErrorText(), nullptr);
    return 0;
}

int writePresetEndLine(AFileIO& io, const CommandEnabler& object) {
    const std::string line = std::string("end ") + object.className() + "\n\n";
    return io.writeBytes(line.data(), static_cast<int>(line.size()));
}

int writePresetBody(AFileIO& io, CommandEnabler& object) {
    return object.writeBody(&io);
}

int openPresetInput(AFileIO& io, const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return io.openInput(path.c_str());
}

void showPresetMessage(const std::string& text) {
    if (!text.empty()) ovMessageBox(text.c_str(), nullptr);
}

std::string presetNotSaved(const std::string& path) {
    return "\rThe preset '" + presetNameOfPath(path) +
           "' could not be saved.\r\rIts folder may be missing or "
           "may not be written.";
}
