// The preset files themselves: listing a category, deleting into the trash and renaming.
#include "animation/PresetPaths.h"
#include "animation/PresetStreams.h"
#include "animation/VellTrackManager.h"
#include "platform/sys/Trash.h"
#include "toolkit/ovAlert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Lists the presets of a category, moves one into the trash and renames one within its folder.
// Names and full paths first go through the preset path checks, and later steps use the path those
// checks return. Deleting and renaming show a refusal to the user, while listing just returns -1.
// After a completed delete or rename the presetMenusChanged_ callback runs, when one is set, so
// that menus can follow the disk.
constexpr char kDeleteQuestion[] = "\rAre you sure you want to delete the preset '%s'?\r\rIt will be moved to the "
                                   "trash.";
constexpr char kReplaceQuestion[] = "\rA preset with this name already exists. Replace?";
constexpr int kAnswerYes = 1;

enum class Entry { Missing, File, Folder, Link };

// Looks at the entry itself through lstat, so a link whose target is gone is a Link and not
// Missing. File stands for whatever is neither a link nor a directory, and a failed lstat reads as
// Missing.
Entry entryKind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return Entry::Missing;
    if (S_ISLNK(info.st_mode)) return Entry::Link;
    return S_ISDIR(info.st_mode) ? Entry::Folder : Entry::File;
}

// The name fills the format's %s; a format without one, such as kReplaceQuestion, ignores the
// extra argument. Text beyond 1023 characters is cut, and an answer other than kAnswerYes counts
// as no.
bool askAbout(const char* format, const std::string& name, const char* yes, const char* no) {
    char question[1024];
    std::snprintf(question, sizeof question, format, name.c_str());
    return ovAlert(nullptr, question, yes, no, nullptr, 0, nullptr) == kAnswerYes;
}

bool listed(const std::string& name) {
    return !name.empty() && name[0] != '.' && name[0] != '(';
}

// Files of the folder in name order, each sub-folder's files after the files of its own level; links to
// folders are never entered, so a listing always ends.
void listFolder(const fs::path& folder, std::vector<std::string>* names, std::vector<std::string>* paths) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    // A folder that cannot be opened gives no entries, and an error midway ends the loop with the
    // entries found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (listed(it->path().filename().string())) entries.push_back(*it);
    // Directory iteration has no set order, so sorting is what makes the listing repeatable. A
    // folder holding b, a and a sub-folder c with x gives a, b, x.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : entries) {
        std::error_code kindError;
        // The link test must come first because is_directory follows links. A link to a folder
        // then fails the regular file test and is skipped, while a link to a file is listed.
        if (entry.is_symlink(kindError) || !entry.is_directory(kindError)) {
            if (!entry.is_regular_file(kindError)) continue;
            if (names) names->push_back(entry.path().filename().string());
            if (paths) paths->push_back(entry.path().string());
        } else {
            folders.push_back(entry.path());
        }
    }
    for (const fs::path& sub : folders) listFolder(sub, names, paths);
}

} // namespace

// Either list may be null. When both are given, the same index in each means the same preset. They
// are cleared before the folder is looked up, so a failure leaves them empty, and the category
// folder is made if it is missing.
int VellTrackManager::listPresets(const char* category, std::vector<std::string>* names,
                                  std::vector<std::string>* paths) {
    if (names) names->clear();
    if (paths) paths->clear();
    const PresetPathResult folder = presetCategoryFolder(category, true);
    if (!folder.ok()) return -1;
    listFolder(folder.path, names, paths);
    return 0;
}

// A full path takes precedence, and category and name are then not read. The result is 0 also when
// the user says no or the entry is already gone, so 0 does not prove that something was moved.
int VellTrackManager::deletePreset(const char* category, const char* name, bool ask, const char* fullPath) {
    const PresetPathResult where = fullPath ? checkedPresetPath(fullPath) : presetFilePath(category, name);
    if (!where.ok()) {
        showPresetMessage(where.refusal);
        return -1;
    }
    const std::string shown = presetNameOfPath(where.path);
    if (ask && !askAbout(kDeleteQuestion, shown, "Yes", "No")) return 0;
    // Tested after the question, since the entry may vanish while the user decides. The menus are
    // not told in this case.
    if (entryKind(where.path) == Entry::Missing) return 0;
    // The trash takes the entry itself: a link goes as a link, a folder with what it holds.
    if (!moveToTrash(where.path.c_str())) {
        showPresetMessage("\rThe preset '" + shown + "' could not be moved to the trash.");
        return -1;
    }
    if (presetMenusChanged_) presetMenusChanged_();
    return 0;
}

int VellTrackManager::renamePreset(const char* category, const char* oldName, const char* newName,
                                   const char* fullPath) {
    // Equal names end the call before any check, even when a full path is given.
    if (oldName && newName && std::strcmp(oldName, newName) == 0) return 0;
    std::string refusal;
    if (!isAcceptablePresetName(newName, &refusal)) {
        showPresetMessage(refusal);
        return -1;
    }
    const PresetPathResult source = fullPath ? checkedPresetPath(fullPath) : presetFilePath(category, oldName);
    if (!source.ok()) {
        showPresetMessage(source.refusal);
        return -1;
    }
    // The new path keeps the source's parent folder, so a preset in a sub-folder stays there.
    const std::string targetText = fs::path(source.path).parent_path().string() + "/" + newName;
    // An acceptable name can still make the whole path longer than FilePath::maxLength, so the
    // joined path is checked as well.
    const PresetPathResult target = checkedPresetPath(targetText.c_str());
    if (!target.ok()) {
        showPresetMessage(target.refusal);
        return -1;
    }
    // With a full path, oldName may be null or differ from the file's real name, so equal paths
    // are caught here. Without this test the preset would be found as its own obstacle and go to
    // the trash.
    if (target.path == source.path) return 0;
    const Entry from = entryKind(source.path);
    // A missing source must end the call before the target is touched, or an existing preset would
    // be trashed for nothing.
    if (from == Entry::Missing) return -1;
    const Entry existing = entryKind(target.path);
    // A folder is refused outright rather than offered for replacement, because it may hold many
    // presets.
    if (existing == Entry::Folder) {
        showPresetMessage(std::string("\rA folder of presets named '") + newName +
                          "' already exists, so this preset cannot take its name.");
        return -1;
    }
    if (existing != Entry::Missing) {
        // The question is asked here, once, whichever panel renames; the replaced preset goes to the trash, so
        // the rename itself never overwrites.
        if (!askAbout(kReplaceQuestion, newName, "Yes", "No")) return -1;
        if (!moveToTrash(target.path.c_str())) {
            showPresetMessage(std::string("\rThe preset '") + newName + "' could not be moved to the trash.");
            return -1;
        }
    }
    if (::rename(source.path.c_str(), target.path.c_str()) != 0) {
        showPresetMessage("\rThe preset '" + presetNameOfPath(source.path) + "' could not be renamed.");
        return -1;
    }
    if (presetMenusChanged_) presetMenusChanged_();
    return 0;
}
