// ovFileSpec: a file or folder the user chose, or that a caller names: the full path and its name part.
#include "toolkit/ovFilePicker.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/FileKinds.h"
#include "foundation/FilePath.h"
#include "platform/win/CompiledResources.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovTextField.h"
#include "toolkit/ovToolkitResources.h"

std::string ovFileSpec::kindsFilter(int kindCount, const int* kinds) {
    std::string filter;
    for (int i = 0; i < kindCount; ++i) {
        filter += fileKindDescription(kinds[i], false);
        filter += '\0';
        filter += fileKindPattern(kinds[i]);
        filter += '\0';
    }
    filter += '\0';
    return filter;
}

namespace {

UINT_PTR promptHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG && lParam != 0) {
        const auto* choice = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        const auto* prompt = reinterpret_cast<const char*>(choice->lCustData);
        if (prompt != nullptr) SetDlgItemTextA(dialog, ovFileSpec::kPromptText, prompt);
    }
    return 0;
}

const char* promptTemplate() {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(ovFileSpec::kPromptTemplate));
}

void prepare(OPENFILENAMEA& choice, const std::string& filter, char* file, const char* prompt, bool withTemplate) {
    ovRegisterToolkitResources();
    choice.hwndOwner = GetActiveWindow();
    choice.lpstrFilter = filter.c_str();
    choice.lpstrFile = file;
    choice.nMaxFile = ovFileSpec::kTextSize - 1;
    choice.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    choice.lpfnHook = promptHook;
    choice.lCustData = reinterpret_cast<LPARAM>(prompt);
    if (withTemplate) {
        choice.Flags |= OFN_ENABLETEMPLATE;
        choice.lpTemplateName = promptTemplate();
    }
}

} // namespace

ovFileSpec::ovFileSpec(const char* path) {
    setFromPath(path);
}

void ovFileSpec::setFromPath(const char* path) {
    ovCopyTextField(path_, sizeof path_, path);
    const char* slash = std::strrchr(path_, '/');
    ovCopyTextField(name_, sizeof name_, slash != nullptr ? slash + 1 : path_);
}

bool ovFileSpec::clear() {
    path_[0] = 0;
    name_[0] = 0;
    return false;
}

bool ovFileSpec::exists() const {
    struct stat info;
    return path_[0] != 0 && stat(path_, &info) == 0;
}

void ovFileSpec::defaultExtension(int kind, char* out) const {
    if (out == nullptr) return;
    if (kind == 1) std::strcpy(out, ".bmp");
    if (kind == 14) std::strcpy(out, ".ai");
    if (kind == 34) std::strcpy(out, ".*");
}

void ovFileSpec::copyPathTo(FilePath& target) const {
    target.setNormalized(path_);
}

bool ovFileSpec::chooseOpenFile(int kindCount, const int* kinds, const char* prompt, const char* title) {
    if (kindCount < 1 || kinds == nullptr) return true;
    const std::string filter = kindsFilter(kindCount, kinds);
    char file[kTextSize] = {};
    OPENFILENAMEA choice;
    prepare(choice, filter, file, prompt, true);
    choice.lpstrTitle = title;
    if (!GetOpenFileNameA(&choice)) return clear();
    setFromPath(file);
    return true;
}

bool ovFileSpec::chooseOpenFile(int kindCount, const int* kinds, const char* prompt) {
    return chooseOpenFile(kindCount, kinds, prompt, nullptr);
}

bool ovFileSpec::chooseSaveFile(int kindCount, const int* kinds, const char* prompt, const char* defaultName,
                                int* chosenKind, int* filterIndex) {
    if (kindCount < 1 || kinds == nullptr) return false;
    const std::string filter = kindsFilter(kindCount, kinds);
    char file[kTextSize] = {};
    ovCopyTextField(file, sizeof file, defaultName);
    // The default extension is that of the last kind listed, without its "*.".
    std::string extension = fileKindPattern(kinds[kindCount - 1]);
    extension = extension.rfind("*.", 0) == 0 ? extension.substr(2, extension.find(';') - 2) : "";
    if (extension == "*") extension.clear();
    OPENFILENAMEA choice;
    ovRegisterToolkitResources();
    const bool hasTemplate = kinemora::win::findDialog(kPromptTemplate) != nullptr;
    prepare(choice, filter, file, prompt != nullptr ? prompt : "", hasTemplate);
    choice.Flags |= OFN_OVERWRITEPROMPT;
    choice.lpstrDefExt = extension.c_str();
    if (filterIndex != nullptr) choice.nFilterIndex = static_cast<DWORD>(*filterIndex + 1);
    if (!GetSaveFileNameA(&choice)) {
        if (chosenKind != nullptr) *chosenKind = kinds[0];
        if (filterIndex != nullptr) *filterIndex = 0;
        return clear();
    }
    const int row = static_cast<int>(choice.nFilterIndex) - 1;
    const bool known = row >= 0 && row < kindCount;
    if (chosenKind != nullptr) *chosenKind = known ? kinds[row] : kinds[0];
    if (filterIndex != nullptr) *filterIndex = known ? row : -1;
    setFromPath(file);
    return true;
}

bool ovFileSpec::chooseFolder(const char* title, bool startAtCurrent) {
    char displayName[MAX_PATH] = {};
    BROWSEINFOA browse;
    browse.pszDisplayName = displayName;
    browse.lpszTitle = title;
    browse.ulFlags = BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON | BIF_RETURNONLYFSDIRS;
    if (startAtCurrent && path_[0] != 0) {
        browse.lpfn = [](HWND dialog, UINT message, LPARAM, LPARAM data) {
            if (message == BFFM_INITIALIZED) SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
            return 0;
        };
        browse.lParam = reinterpret_cast<LPARAM>(path_);
    }
    ITEMIDLIST* item = SHBrowseForFolderA(&browse);
    if (item == nullptr) return clear();
    char folder[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListA(item, folder);
    CoTaskMemFree(item);
    if (!ok) return clear();
    ovCopyTextField(path_, sizeof path_, folder);
    ovCopyTextField(name_, sizeof name_, displayName);
    return true;
}
