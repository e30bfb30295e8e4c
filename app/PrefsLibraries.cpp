// VellPrefs' libraries: custom edges from Illustrator files, the user-drawn bevel file and the preset folders.
#include "app/VellPrefs.h"

#include "app/PreviewScenes.h"

#include "extrude/AIParser.h"
#include "extrude/ProfileI.h"
#include "foundation/AFileIO.h"
#include "geometry/InputProfile2.h"
#include "foundation/LastErrorText.h"
#include "foundation/LibraryInstaller.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr char kBevelFileName[] = "Orvalis User-Drawn Bevels";
constexpr char kCustomEdgeFolder[] = "Custom Edges";
constexpr char kPresetFolder[] = "Animator Presets";
constexpr char kCannotWrite[] = "\rUnable to open '%s' file for writing.\r\rSettings may not be saved properly.";

// A path without a slash comes back whole: find_last_of gives npos, and adding 1 wraps it to 0.
// "a/b.ai" gives "b.ai".
std::string fileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

// The results of both loaders are dropped, so a missing bevel file does not stop the rest; it just
// leaves that scene empty.
void VellPrefs::loadBuiltinScenes() {
    renderBalls_ = buildRenderBallsScene();
    direction_ = buildDirectionScene();
    objectStyleScene_ = buildObjectStyleScene();
    loadCustomEdges();
    loadUserDrawnBevels();
}

// Starts again from an empty scene, which is all that remains when no documents library is set.
// The answer is true in every case, even when the folder could not be read.
bool VellPrefs::loadCustomEdges() {
    customEdges_ = std::make_unique<SceneX>("UserEdgeStyles");
    if (folders_.documentsLibrary.empty()) return true;
    std::error_code ignored;
    std::filesystem::create_directories(folders_.documentsLibrary, ignored);
    const std::string folder = folders_.documentsLibrary + "/" + kCustomEdgeFolder;
    // A user without edges of their own starts from the factory's; an existing folder is never touched.
    if (!folders_.factory.empty() && std::filesystem::is_directory(folders_.factory + "/" + kCustomEdgeFolder)) {
        installLibraryFolder(nullptr, nullptr, (folders_.factory + "/" + kCustomEdgeFolder).c_str(), folder.c_str(),
                             false);
    }
    // Every file of the folder itself, in listing order; sub-folders are not edges.
    std::error_code unreadable;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop then
    // simply ends, keeping the edges imported so far.
    for (std::filesystem::directory_iterator entry(folder, unreadable), end; !unreadable && entry != end;
         entry.increment(unreadable)) {
        std::error_code kindUnknown;
        if (entry->is_regular_file(kindUnknown)) importCustomEdgeFile(entry->path().c_str());
    }
    return true;
}

// Adds one file's profiles to customEdges_, which must already exist. The count taken before
// parsing marks where the new ones begin: with 4 profiles before and 6 after, only 4 and 5 are
// normalized, so outlines from earlier files are not processed twice.
void VellPrefs::importCustomEdgeFile(const char* path) {
    const int before = customEdges_->profileCount();
    AIParser parser(customEdges_.get());
    parser.setSourceFile(path);
    parser.parse();
    for (const AIProfileEntry& entry : parser.entries()) {
        // findCustomEdge() builds its labels from this path, so a profile left without it could
        // not be found by its file name.
        if (entry.profile != nullptr) entry.profile->setFilePath(path);
    }
    // The entries have to be read before this call; the loop below goes through the scene's own
    // profile list instead.
    parser.releaseEntries();
    for (int i = before; i < customEdges_->profileCount(); ++i) {
        InputProfile2* outline = static_cast<Profile*>(customEdges_->profileAt(i))->inputProfile();
        if (outline != nullptr) outline->normalizeHandles();
    }
}

// A label is the file's last path component, a colon and the profile name, such as
// "Round.ai:Edge". Folders do not count, and the first match wins when two profiles give the same
// label.
SceneMember* VellPrefs::findCustomEdge(const char* label) const {
    if (customEdges_ == nullptr || label == nullptr) return nullptr;
    for (int i = 0; i < customEdges_->profileCount(); ++i) {
        auto* profile = static_cast<ProfileI*>(customEdges_->profileAt(i));
        const std::string source = fileNameOf(profile->filePath().text()) + ":" + profile->name();
        if (source == label) return profile;
    }
    return nullptr;
}

std::string VellPrefs::userDrawnBevelsPath() const {
    return folders_.userData + "/" + kBevelFileName;
}

// Writes every profile of the bevel scene, which loadUserDrawnBevels() must have created first.
// Returns 0 only once the output has closed successfully, otherwise -1; the message box appears
// only when the file cannot be opened.
int VellPrefs::saveUserDrawnBevels() {
    std::error_code ignored;
    std::filesystem::create_directories(folders_.userData, ignored);
    AFileIO io(userDrawnBevels_.get(), false);
    if (io.openOutput(userDrawnBevelsPath().c_str()) != 0) {
        char message[512];
        std::snprintf(message, sizeof message, kCannotWrite, kBevelFileName);
        ovMessageBox(message, nullptr);
        return -1;
    }
    int failed = 0;
    for (int i = 0; i < userDrawnBevels_->profileCount(); ++i) {
        // Results are OR-ed together so that a later success cannot hide an earlier failure.
        failed |= userDrawnBevels_->profileAt(i)->writeBlock(&io);
    }
    // The file replaces the old one only when every write went through.
    if (failed != 0) {
        io.discardOutput();
        return -1;
    }
    return io.closeOutput() == 0 ? 0 : -1;
}

// The old scene is replaced before the file is opened, so a return of -1 for a file that cannot be
// opened leaves an empty one. After a read error, nothing here undoes what was already read.
int VellPrefs::loadUserDrawnBevels() {
    userDrawnBevels_ = std::make_unique<SceneX>("UserDrawnBevelsStyles");
    AFileIO io(userDrawnBevels_.get(), false);
    if (io.openInput(userDrawnBevelsPath().c_str()) != 0) return -1;
    // The depth before the push is the loop's stopping mark: if it is 0, the push makes it 1, and
    // reading goes on until the scene itself is popped or the input ends.
    const int depth = io.depth();
    io.pushObject(userDrawnBevels_.get());
    int result = 0;
    while (io.depth() > depth && io.hasInput()) {
        // Cleared before each command so that a message shown below belongs to this command and
        // not to an earlier one.
        clearLastErrorText();
        const int r = io.processNextCommand();
        if (!lastErrorTextIsEmpty()) ovMessageBox(lastErrorText(), nullptr);
        // A result of -3 ends the reading without counting as a failure; any other non-zero result
        // is returned to the caller.
        if (r == -3) break;
        if (r != 0) {
            result = r;
            break;
        }
    }
    while (io.depth() > depth) io.popObject();
    return result;
}

std::string VellPrefs::animationPresetPath(const char* category, const char* fileName) const {
    return folders_.documentsLibrary + "/" + kPresetFolder + "/" + category + "/" + fileName;
}

// The names, menu and paths are optional. Lists that are given are emptied first, so they never
// mix two categories. firstCommand is a local copy, so the caller's command number does not
// advance.
bool VellPrefs::listPresetFolder(const char* category, std::vector<std::string>* names, FolderMenuSink* menu,
                                 int firstCommand, std::vector<std::string>* paths) const {
    if (names != nullptr) names->clear();
    if (paths != nullptr) paths->clear();
    const std::string folder = folders_.documentsLibrary + "/" + kPresetFolder + "/" + category;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    buildFolderMenu(folder, names, menu, &firstCommand, paths);
    return true;
}
