// The open, save and folder dialogs, drawn by the layer as dialogs built at run time: the folder
// shown, its entries, a name field in which a path can be typed, the type filter, OK and Cancel,
// and below them the controls of the caller's template, handled by the caller's hook.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sys/XdgFolders.h"
#include "platform/win/DialogRunner.h"
#include "platform/win/FileDialogState.h"
#include "platform/win/WinUser.h"

using namespace kinemora::win;

namespace {

// Both sizes are in dialog units, like the item rectangles in runFileDialog. The list there ends
// at 8 + 264 = 272, which leaves a right margin of 8.
constexpr short kBaseWidth = 280;
// The height without a caller's template; the template's controls start at this line.
constexpr short kBaseHeight = 172;

// The folder browser has no OPENFILENAMEA record, so this is false there and the hook calls do
// nothing.
bool hasHook(const FileDialogState& state) {
    return state.choice != nullptr && (state.choice->Flags & OFN_ENABLEHOOK) && state.choice->lpfnHook != nullptr;
}

// Zero, also the answer without a hook, means that the message was not handled and the dialog goes
// on with it.
UINT_PTR callHook(FileDialogState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    return hasHook(state) ? state.choice->lpfnHook(state.dialog, message, wParam, lParam) : 0;
}

void notifyHook(FileDialogState& state, UINT code) {
    if (!hasHook(state)) return;
    // The record lives on the stack, so the hook may use it only during the call.
    OFNOTIFYA note;
    note.hdr.hwndFrom = state.dialog;
    note.hdr.code = code;
    note.lpOFN = state.choice;
    callHook(state, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
}

void showFolder(FileDialogState& state, const std::string& folder) {
    // The argument may be state.folder itself, as when the type filter changes; assigning a string
    // to itself is harmless.
    state.folder = folder;
    state.entries = listFolder(folder, state.patterns(), state.mode == FileDialogState::Mode::Folder);
    // The selection and the scroll position are indexes into the old entries and mean nothing for
    // the new list.
    state.selected = -1;
    state.topRow = 0;
    SetDlgItemTextA(state.dialog, kFileDialogFolderText, folder.c_str());
    InvalidateRect(GetDlgItem(state.dialog, kFileDialogList), nullptr, FALSE);
}

void showFilter(FileDialogState& state) {
    if (state.filters.empty()) return;
    SetDlgItemTextA(state.dialog, kFileDialogTypeButton, state.filters[state.filterIndex].text.c_str());
}

// Takes the first candidate that exists: the caller's initial folder, the folder of the caller's
// file name, the documents folder, HOME, then the root. Paths that do not begin with a slash are
// passed over. The folder browser has no caller's record and starts with the documents folder.
std::string startFolder(const FileDialogState& state) {
    if (state.choice != nullptr && state.choice->lpstrInitialDir != nullptr &&
        state.choice->lpstrInitialDir[0] == '/' && isFolder(state.choice->lpstrInitialDir))
        return resolveTypedPath("/", state.choice->lpstrInitialDir);
    if (state.choice != nullptr && state.choice->lpstrFile != nullptr && state.choice->lpstrFile[0] == '/') {
        const std::string folder = folderOf(resolveTypedPath("/", state.choice->lpstrFile));
        if (isFolder(folder)) return folder;
    }
    std::string documents;
    if (specialFolderPath(CSIDL_PERSONAL, documents) && isFolder(documents)) return documents;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/' && isFolder(home)) return resolveTypedPath("/", home);
    return "/";
}

void complain(FileDialogState& state, const std::string& text) {
    MessageBoxA(state.dialog, text.c_str(), state.caption.c_str(), MB_OK);
}

// A dot counts only with something on both sides: "scene.txt" has an extension, while "scene",
// ".scene" and "scene." have none.
bool hasExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < name.size();
}

// Stores the chosen file in the caller's record; false when the caller's buffer is too small.
bool storeChoice(FileDialogState& state, const std::string& path) {
    OPENFILENAMEA& choice = *state.choice;
    // The terminating zero needs room too, so a buffer of 260 takes a path of at most 259 bytes.
    // On failure accept returns without ending the dialog, and the user can choose again.
    if (choice.lpstrFile == nullptr || path.size() + 1 > choice.nMaxFile) {
        complain(state, "\r" + path + "\r\rThe path is too long.");
        return false;
    }
    std::memcpy(choice.lpstrFile, path.c_str(), path.size() + 1);
    const std::string name = nameOf(path);
    if (choice.lpstrFileTitle != nullptr && choice.nMaxFileTitle > 0) {
        // Unlike the path, the title is cut to fit without a message.
        const std::size_t n = std::min<std::size_t>(name.size(), choice.nMaxFileTitle - 1);
        std::memcpy(choice.lpstrFileTitle, name.c_str(), n);
        choice.lpstrFileTitle[n] = 0;
    }
    // Both offsets count from the start of the path: for "/films/a.txt" the name starts at 7 and
    // the extension at 9. Without a dot the extension offset points at the terminating zero.
    choice.nFileOffset = static_cast<WORD>(path.size() - name.size());
    const std::size_t dot = name.rfind('.');
    choice.nFileExtension = static_cast<WORD>(dot == std::string::npos ? path.size() : choice.nFileOffset + dot + 1);
    choice.nFilterIndex = static_cast<DWORD>(state.filterIndex + 1);
    return true;
}

// OK, Enter or a double click: a typed path is taken relative to the folder shown; a folder opens.
void accept(FileDialogState& state, bool fromList) {
    char typedText[1024] = {};
    // For a double click the name field is not read, so the text stays empty and the selected
    // entry is used below.
    if (!fromList) GetDlgItemTextA(state.dialog, kFileDialogNameField, typedText, sizeof typedText);
    std::string typed = typedText;
    // If the text is all spaces, the search returns npos and everything is erased; on the next
    // line npos + 1 wraps to 0, which is valid for an empty string.
    typed.erase(0, typed.find_first_not_of(' '));
    typed.erase(typed.find_last_not_of(' ') + 1);
    const bool folderMode = state.mode == FileDialogState::Mode::Folder;
    if (typed.empty()) {
        // With no name typed, the selected entry stands in. With no selection either, the folder
        // browser answers the folder shown, and the file dialogs beep and stay open.
        if (state.selected >= 0) {
            typed = state.entries[state.selected].name;
        } else if (folderMode) {
            state.chosenPath = state.folder;
            EndDialog(state.dialog, IDOK);
            return;
        } else {
            MessageBeep(0);
            return;
        }
    }
    std::string path = resolveTypedPath(state.folder, typed);
    // Folders are dealt with before the tests for files, so typing a folder's name in an open or
    // save dialog goes into it.
    if (isFolder(path)) {
        // In the folder browser OK answers the folder typed or selected; a double click, like
        // ".." and every folder in the file dialogs, opens it.
        if (folderMode && !fromList && typed != "..") {
            state.chosenPath = path;
            EndDialog(state.dialog, IDOK);
            return;
        }
        showFolder(state, path);
        SetDlgItemTextA(state.dialog, kFileDialogNameField, "");
        return;
    }
    if (folderMode) {
        complain(state, "\r" + path + "\r\rThis folder does not exist.");
        return;
    }
    // The file's folder must exist in both modes; saving does not create it.
    if (!isFolder(folderOf(path))) {
        complain(state, "\r" + path + "\r\rThe folder does not exist. Check the path and try again.");
        return;
    }
    if (state.mode == FileDialogState::Mode::Open) {
        if (!isFile(path)) {
            complain(state, "\r" + path + "\r\rFile not found. Check the file name and try again.");
            return;
        }
    } else {
        // Only the save dialog gets here, and runFileChoice has set its record, so choice is not
        // null.
        const char* ext = state.choice->lpstrDefExt;
        if (ext != nullptr && ext[0] != 0 && !hasExtension(nameOf(path))) path += std::string(".") + ext;
        // The added extension makes a different path, which may name a folder even though the
        // typed one did not: "scene" can become the folder "scene.txt".
        if (isFolder(path)) {
            showFolder(state, path);
            SetDlgItemTextA(state.dialog, kFileDialogNameField, "");
            return;
        }
        // Asked only after the extension is added, so the question is about the file that will be
        // written. Any answer but Yes leaves the dialog open.
        if ((state.choice->Flags & OFN_OVERWRITEPROMPT) && isFile(path) &&
            MessageBoxA(state.dialog, ("\r" + nameOf(path) + " already exists.\rDo you want to replace it?").c_str(),
                        state.caption.c_str(), MB_YESNO) != IDYES)
            return;
    }
    if (!storeChoice(state, path)) return;
    state.chosenPath = path;
    EndDialog(state.dialog, IDOK);
}

INT_PTR fileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state pointer arrives with WM_INITDIALOG and is kept in the window's user data, where
    // later messages find it.
    auto* state = reinterpret_cast<FileDialogState*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    switch (message) {
    case WM_INITDIALOG: {
        state = reinterpret_cast<FileDialogState*>(lParam);
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        // Set before anything is shown, because showFilter, showFolder and the hook calls all
        // reach the controls through state.dialog.
        state->dialog = dialog;
        SetWindowLongPtrA(GetDlgItem(dialog, kFileDialogList), GWLP_USERDATA, lParam);
        showFilter(*state);
        showFolder(*state, startFolder(*state));
        if (state->choice != nullptr && state->choice->lpstrFile != nullptr)
            SetDlgItemTextA(dialog, kFileDialogNameField, nameOf(state->choice->lpstrFile).c_str());
        // The hook runs once the standard controls are filled, so what it sets is not overwritten
        // by them.
        callHook(*state, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(state->choice));
        if (state->browse != nullptr && state->browse->lpfn != nullptr)
            state->browse->lpfn(dialog, BFFM_INITIALIZED, 0, state->browse->lParam);
        notifyHook(*state, CDN_INITDONE);
        SetFocus(GetDlgItem(dialog, kFileDialogNameField));
        // FALSE tells the dialog code that the focus has been set here and must not be moved to
        // the first control.
        return FALSE;
    }
    case WM_COMMAND:
        // The hook sees each command first, and a non-zero answer suppresses the standard
        // handling, even of OK and Cancel.
        if (callHook(*state, message, wParam, lParam) != 0) return TRUE;
        switch (LOWORD(wParam)) {
        case IDOK: accept(*state, false); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kFileDialogTypeButton:
            if (!state->filters.empty()) {
                // Each press moves on to the next filter and wraps round: with three filters,
                // index 2 is followed by 0. The caller's record counts from 1 and is updated
                // before the hook is notified.
                state->filterIndex = (state->filterIndex + 1) % static_cast<int>(state->filters.size());
                if (state->choice != nullptr) state->choice->nFilterIndex = static_cast<DWORD>(state->filterIndex + 1);
                showFilter(*state);
                showFolder(*state, state->folder);
                notifyHook(*state, CDN_TYPECHANGE);
            }
            return TRUE;
        default: return FALSE;
        }
    // The buffer comes in lParam and its size in wParam. A longer path is cut and still
    // terminated; with no file selected the buffer receives an empty string.
    case CDM_GETFILEPATH: {
        const std::string path = state->selectedPath();
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (buffer != nullptr && wParam > 0) {
            const std::size_t n = std::min<std::size_t>(path.size(), wParam - 1);
            std::memcpy(buffer, path.c_str(), n);
            buffer[n] = 0;
        }
        return TRUE;
    }
    case BFFM_SETSELECTIONA:
        if (lParam != 0) {
            // A relative path is taken from the folder shown. Anything that is not an existing
            // folder leaves the view unchanged.
            const std::string path = resolveTypedPath(state->folder, reinterpret_cast<const char*>(lParam));
            if (isFolder(path)) showFolder(*state, path);
        }
        return TRUE;
    default: return FALSE;
    }
}

INT_PTR runFileDialog(FileDialogState& state, HWND owner, const char* buttonText) {
    registerFileListClass();
    const bool folderMode = state.mode == FileDialogState::Mode::Folder;
    // The items keep only pointers to their text, so this string has to live until runModalDialog
    // returns.
    std::string prompt = state.browse != nullptr && state.browse->lpszTitle != nullptr ? state.browse->lpszTitle : "";
    std::vector<CompiledDialogItem> items = {
        {"static", -1, folderMode ? "Folder:" : "Look in:", 0, 8, 6, 40, 10},
        {"static", kFileDialogFolderText, "", 0, 50, 6, 222, 10},
        {kFileListClass, kFileDialogList, "", 0, 8, 20, 264, 108},
        {"static", -1, folderMode ? "Folder:" : "File name:", 0, 8, 136, 50, 10},
        {"edit", kFileDialogNameField, "", ES_AUTOHSCROLL, 60, 134, 152, 12},
        {"button", IDOK, buttonText, BS_DEFPUSHBUTTON, 220, 133, 52, 14},
        {"button", IDCANCEL, "Cancel", BS_PUSHBUTTON, 220, 151, 52, 14},
    };
    // The row beside Cancel holds the type filter in the file dialogs and the caller's prompt, if
    // there is one, in the folder browser.
    if (!folderMode) {
        items.push_back({"static", -1, "Files of type:", 0, 8, 154, 50, 10});
        items.push_back({"button", kFileDialogTypeButton, "", BS_PUSHBUTTON, 60, 151, 152, 14});
    } else if (!prompt.empty()) {
        items.push_back({"static", -1, prompt.c_str(), 0, 8, 154, 204, 10});
    }
    // The caller's template sits below, with its own controls.
    short height = kBaseHeight;
    const OPENFILENAMEA* choice = state.choice;
    if (choice != nullptr && (choice->Flags & OFN_ENABLETEMPLATE) && IS_INTRESOURCE(choice->lpTemplateName)) {
        if (const CompiledDialog* panel =
                findDialog(static_cast<int>(reinterpret_cast<std::uintptr_t>(choice->lpTemplateName)))) {
            for (int i = 0; i < panel->itemCount; ++i) {
                // Works on a copy, so the template itself is not changed. A control at y = 10
                // moves to 182, and a template 40 high makes the dialog 212 high.
                CompiledDialogItem item = panel->items[i];
                item.y = static_cast<short>(item.y + kBaseHeight);
                items.push_back(item);
            }
            height = static_cast<short>(kBaseHeight + panel->cy);
        }
    }
    // items.data() is taken only now, after the last push_back, since growing the vector can move
    // its elements.
    const CompiledDialog dialog{0,      state.caption.c_str(),          "MS Sans Serif", 8, 0, 0, 0, kBaseWidth,
                                height, static_cast<int>(items.size()), items.data()};
    // The dialog is modal, so the caller's state on the stack outlives every use of the pointer
    // passed here.
    return runModalDialog(dialog, owner, fileDialogProc, reinterpret_cast<LPARAM>(&state));
}

BOOL runFileChoice(OPENFILENAMEA* choice, FileDialogState::Mode mode) {
    if (choice == nullptr) return FALSE;
    FileDialogState state;
    state.mode = mode;
    state.choice = choice;
    const bool open = mode == FileDialogState::Mode::Open;
    state.caption = choice->lpstrTitle != nullptr ? choice->lpstrTitle : open ? "Open" : "Save As";
    state.filters = parseFilterList(choice->lpstrFilter);
    // The caller counts filters from 1. Zero or a number past the end leaves filterIndex as it was
    // initialised.
    if (choice->nFilterIndex >= 1 && choice->nFilterIndex <= state.filters.size())
        state.filterIndex = static_cast<int>(choice->nFilterIndex) - 1;
    return runFileDialog(state, choice->hwndOwner, open ? "Open" : "Save") == IDOK ? TRUE : FALSE;
}

} // namespace

namespace kinemora::win {

// Empty when nothing is selected or the selection is a folder, so CDM_GETFILEPATH never reports a
// folder as a file.
std::string FileDialogState::selectedPath() const {
    if (selected < 0 || selected >= static_cast<int>(entries.size()) || entries[selected].isFolder) return "";
    return resolveTypedPath(folder, entries[selected].name);
}

// Activating an entry ignores what stands in the name field; in the folder browser it opens the
// folder instead of answering it.
void fileDialogActivate(FileDialogState& state) {
    accept(state, true);
}

void fileDialogSelectionChanged(FileDialogState& state) {
    // The caller must have set state.selected to a valid index. Selecting a folder leaves a typed
    // name in place, and the hook is notified either way.
    const FolderEntry& entry = state.entries[state.selected];
    if (!entry.isFolder) SetDlgItemTextA(state.dialog, kFileDialogNameField, entry.name.c_str());
    notifyHook(state, CDN_SELCHANGE);
}

} // namespace kinemora::win

BOOL GetOpenFileNameA(OPENFILENAMEA* choice) {
    return runFileChoice(choice, FileDialogState::Mode::Open);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* choice) {
    return runFileChoice(choice, FileDialogState::Mode::Save);
}

// Here an item list is just the chosen path as a zero-terminated string; the array of one marks
// where the longer allocated text begins.
struct ITEMIDLIST {
    char path[1];
};

PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* browse) {
    if (browse == nullptr) return nullptr;
    FileDialogState state;
    state.mode = FileDialogState::Mode::Folder;
    state.browse = browse;
    state.caption = "Browse for Folder";
    if (runFileDialog(state, browse->hwndOwner, "OK") != IDOK) return nullptr;
    // The block belongs to the caller, who frees it with CoTaskMemFree; it comes from malloc
    // because that function calls free.
    auto* item = static_cast<ITEMIDLIST*>(std::malloc(state.chosenPath.size() + 1));
    if (item == nullptr) return nullptr;
    std::memcpy(item->path, state.chosenPath.c_str(), state.chosenPath.size() + 1);
    if (browse->pszDisplayName != nullptr) {
        const std::string name = nameOf(state.chosenPath);
        // The display name is only the last part of the path, and the caller's buffer is taken to
        // hold MAX_PATH bytes.
        const std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
        std::memcpy(browse->pszDisplayName, name.c_str(), n);
        browse->pszDisplayName[n] = 0;
    }
    return item;
}

BOOL SHGetPathFromIDListA(const ITEMIDLIST* item, char* path) {
    if (item == nullptr || path == nullptr) return FALSE;
    // The target is likewise taken to hold MAX_PATH bytes; a longer path is cut to leave room for
    // the terminating zero.
    const std::size_t n = std::min<std::size_t>(std::strlen(item->path), MAX_PATH - 1);
    std::memcpy(path, item->path, n);
    path[n] = 0;
    return TRUE;
}

void CoTaskMemFree(void* memory) {
    std::free(memory);
}
