// The document in movable memory blocks: parked while the frame window is rebuilt, or read from a project the
// host holds. A block that cannot be read leaves the document that was open as it was.
#include "document/DetachedDocument.h"
#include "document/SwatchLibraries.h"
#include "document/VellSceneManager.h"
#include "document/VellStyle.h"
#include "foundation/LastErrorText.h"
#include "foundation/MemCmdIO.h"
#include "foundation/UserAlert.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns the open scene, or the whole manager, into a command stream in a global memory block, and
// runs such a stream to build a document again. Writing goes from the block wrapper to the stream
// writer, which sets marks and preferences for the write and puts them back afterwards. Reading
// pushes the manager onto the stream's object stack and runs commands until the stack is back at
// its starting depth. The last-error text is shared by these steps: commands leave messages in it
// and the reader shows them.
constexpr int kEndOfInput = -3;
constexpr const char* kRepairQuestion =
    "\rThis %s is missing one or more texture maps.\r\rDo you want to Repair the problem, Delete the swatch, or "
    "deal with it later?";

void showReadError() {
    if (lastErrorTextIsEmpty()) return;
    char message[lastErrorTextSize];
    copyLastErrorText(message, sizeof message);
    showUserAlert(message);
}

// Runs commands while the stream is deeper than `depth`: 0, or the first failing code (its message shown).
int runCommands(CommandIO& io, int depth) {
    while (io.depth() > depth && io.hasInput()) {
        // Cleared before each command, so text found afterwards belongs to that command. It is
        // shown even when the command returns 0, so a message alone does not stop the read.
        clearLastErrorText();
        const int result = io.processNextCommand();
        if (!lastErrorTextIsEmpty()) showReadError();
        // Running out of input ends the loop as success: the caller gets 0, not -3.
        if (result == kEndOfInput) break;
        if (result != 0) return result;
    }
    return 0;
}

void setSceneListMarks(SceneX* scene, uint8_t value) {
    scene->setObjectMarks(value);
    scene->setTrackMarks(value);
    scene->setTextBlockMarks(value);
}

} // namespace

int VellSceneManager::writeToBlock(HGLOBAL block, int startOffset, int* outSize, const BlockWriteOptions& options) {
    int result = 0;
    if (currentScene_ == nullptr && !options.wholeManager) {
        result = -1;
    } else {
        MemCmdIO io(options.wholeManager ? static_cast<CommandEnabler*>(this) : currentScene_);
        result = io.setOutput(block, startOffset);
        if (result == 0) result = writeToStream(io, options);
    }
    // This is the allocated size of the block, counting the bytes before startOffset, and can
    // exceed what was written. It is set on failure too.
    if (outSize != nullptr) *outSize = static_cast<int>(GlobalSize(block));
    return result;
}

int VellSceneManager::writeToStream(MemCmdIO& io, const BlockWriteOptions& options) {
    if (currentScene_ == nullptr && !options.wholeManager) return -1;
    if (currentScene_ != nullptr) {
        // Without objects only what the scene itself uses is marked: nothing an object pulls in.
        currentScene_->markInUse(options.keepObjects ? 1 : 0);
        if (!options.keepObjects) setSceneListMarks(currentScene_, 0);
    }
    const bool saveMode = preferences_.saveMode;
    // From here to the end there is no early return, so a failed write still restores the
    // preference and the marks.
    preferences_.saveMode = false;
    sceneMarkedForWrite_ = currentScene_ != nullptr;
    int result = options.wholeManager ? writeBody(&io) : currentScene_->writeBody(&io);
    if (result == 0 && options.finish) result = io.finishOutput();
    sceneMarkedForWrite_ = false;
    if (options.saveLibraries) saveSwatchIndexes();
    preferences_.saveMode = saveMode;
    // Sets the marks to 1 throughout the three lists; earlier values are not remembered.
    if (currentScene_ != nullptr && !options.keepObjects) setSceneListMarks(currentScene_, 1);
    return result;
}

int VellSceneManager::readFromBlock(HGLOBAL block, int startOffset, CommandIO* stream,
                                    const BlockReadOptions& options) {
    // Without a stream the block is a whole document: the open one waits aside until it has been read.
    DetachedDocument previous;
    const bool wholeDocument = stream == nullptr;
    if (wholeDocument && currentScene_ != nullptr) detachDocument(previous);
    offscreenCheckDone_ = false;
    readingPrefs_ = false;
    if (currentScene_ == nullptr) {
        adoptScene(std::make_unique<SceneX>());
        lightBin_ = std::make_unique<SceneX>(kLightBinSceneName);
    }
    int result = 0;
    if (!wholeDocument) {
        char next[CommandIO::tokenSize] = {};
        auto* memory = dynamic_cast<MemCmdIO*>(stream);
        const bool atBegin =
            memory != nullptr && memory->peekToken(next, sizeof next) == 0 && std::strcmp(next, "begin") == 0;
        // At depth 2 without a waiting "begin", the manager is pushed and commands run until the
        // depth is 2 again. With "begin" next, nothing is pushed and the limit is 1, so the object
        // already on top is finished as well. Only a memory stream can be peeked; other kinds take
        // the first path.
        const int depth = stream->depth();
        if (!atBegin) stream->pushObject(this);
        result = runCommands(*stream, atBegin ? depth - 1 : depth);
    } else {
        MemCmdIO io(currentScene_);
        result = io.setInput(block, startOffset);
        if (result == 0) {
            const int depth = io.depth();
            io.pushObject(this);
            result = runCommands(io, depth);
        }
        if (result != 0) {
            // The text must be set first, because showReadError shows nothing when it is empty.
            setLastErrorText("\rThe document could not be read back from memory; it stays as it was.");
            showReadError();
            // The partly read scene is closed before the detached document takes its place again.
            closeScene(false, false);
            if (previous.scene != nullptr || previous.owned) restoreDocument(previous);
            if (swatchLibraries_ != nullptr) loadSwatchLibraries(true);
            return result;
        }
    }
    // Reached with an error only for a caller's stream, where no document was set aside, so
    // nothing is rolled back here.
    if (result != 0) return result;
    ensureSceneSetup();
    if (options.runAfterRead) {
        // Maps are relinked before the after-read work and before swatches are collected from the
        // scene. The relink option has no effect unless runAfterRead is set.
        if (options.relink) relinkSceneMaps(currentScene_, pictureLocator(), true, false);
        afterSceneRead(options.refreshAll, false, false);
        addSwatchesFromScene();
    }
    return 0;
}

MissingPictureLocator VellSceneManager::pictureLocator() {
    return missingPictureLocator_ ? missingPictureLocator_ : pictureSearch_.locator();
}

int VellSceneManager::askRepairMissingMaps(VellStyle* swatch, const char* kindText) {
    char message[512];
    // A null kind becomes empty text, and a message over 511 characters is cut short.
    std::snprintf(message, sizeof message, kRepairQuestion, kindText != nullptr ? kindText : "");
    const int answer = swatchLibraries_ != nullptr ? swatchLibraries_->ask(message, "Repair", "Delete", "Cancel")
                                                   : ovAlert(nullptr, message, "Repair", "Delete", "Cancel", 0, "");
    // Only the first button, Repair, is acted on here; the caller must handle the other answers
    // from the return value. Both swatch saves below run whatever the answer.
    if (answer == 1) {
        SceneX* scene = swatch != nullptr && swatch->scene() != nullptr ? swatch->scene() : currentScene_;
        relinkSceneMaps(scene, pictureLocator(), true, true);
    }
    saveMaterialSwatches(nullptr, false);
    saveObjectStyleSwatches(nullptr, false);
    return answer;
}
