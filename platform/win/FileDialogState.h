// The state of one open, save or folder dialog, shared by the dialog and its file list.
#pragma once

#include <string>
#include <vector>

#include "platform/win/FileListing.h"
#include "platform/win/WinCommonDialogs.h"

namespace kinemora::win {

struct FileDialogState {
    enum class Mode { Open, Save, Folder };

    Mode mode = Mode::Open;
    OPENFILENAMEA* choice = nullptr; // open and save
    BROWSEINFOA* browse = nullptr;   // folder
    std::string caption;
    std::string folder;
    std::vector<FolderEntry> entries;
    std::vector<FileFilter> filters;
    int filterIndex = 0;
    int selected = -1;
    int topRow = 0;
    std::string chosenPath;
    HWND dialog = nullptr;

    std::string patterns() const { return filters.empty() ? "*" : filters[filterIndex].patterns; }
    // The selected entry's full path, or empty.
    std::string selectedPath() const;
};

// The list of a folder's entries inside a file dialog: rows of names, folders marked with a
// trailing '/', one selected; a click selects, a double click or Enter opens, the arrows move.
inline constexpr const char* kFileListClass = "KinemoraFileList";
void registerFileListClass();
// Called by the list when the user picks an entry (double click): the dialog opens or accepts it.
void fileDialogActivate(FileDialogState& state);
// Called by the list when its selection changed.
void fileDialogSelectionChanged(FileDialogState& state);

} // namespace kinemora::win
