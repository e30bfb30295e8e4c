// The common dialogs, drawn by the layer like its message boxes and answered by the test responder in tests.
#pragma once

#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLORA {
    DWORD lStructSize = sizeof(CHOOSECOLORA);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr; // 16 entries, kept by the caller between openings
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
};

inline constexpr DWORD CC_RGBINIT = 0x00000001;
inline constexpr DWORD CC_FULLOPEN = 0x00000002;
inline constexpr DWORD CC_ENABLEHOOK = 0x00000010;
inline constexpr DWORD CC_ANYCOLOR = 0x00000100;

// The colour dialog: red, green and blue fields (0-255), starting at rgbResult when CC_RGBINIT is set. OK stores
// the chosen colour in rgbResult and answers TRUE; Cancel (or Escape) answers FALSE and changes nothing.
BOOL ChooseColorA(CHOOSECOLORA* choice);

inline constexpr int MAX_PATH = 260;

// The open and save dialogs. The dialog shows the folder's entries (hidden files hidden, sorted by name), a file
// name field, the type filter and, when a template is given (OFN_ENABLETEMPLATE), the template's controls below
// its own, handled by the hook (OFN_ENABLEHOOK): the hook receives the dialog itself, WM_INITDIALOG with the
// record, every WM_COMMAND first (a nonzero answer means handled) and WM_NOTIFY with an OFNOTIFYA.
using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
    DWORD lStructSize = sizeof(OPENFILENAMEA);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    const char* lpstrFilter = nullptr; // "Text\0*.a;*.b\0...\0\0"
    char* lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;    // 1-based; 0 means the first
    char* lpstrFile = nullptr; // in: the initial path or name; out: the chosen path
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr; // out: the name part
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    const char* lpstrDefExt = nullptr; // added to a typed name without extension when saving
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    const char* lpTemplateName = nullptr; // MAKEINTRESOURCE of a dialog resource
};

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

struct OFNOTIFYA {
    NMHDR hdr;
    OPENFILENAMEA* lpOFN = nullptr;
    char* pszFile = nullptr;
};

inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT CDN_INITDONE = 0u - 601u;
inline constexpr UINT CDN_SELCHANGE = 0u - 602u;
inline constexpr UINT CDN_TYPECHANGE = 0u - 607u;
// Asks the dialog for the full path of the selected file: wParam the buffer size, lParam the buffer. The answer
// is the length of the path, or -1 when nothing is selected (the buffer then holds an empty text).
inline constexpr UINT CDM_GETFILEPATH = WM_USER + 101;

// The controls of the dialogs, which tests and hooks address.
inline constexpr int kFileDialogFolderText = 1088;
inline constexpr int kFileDialogList = 1120;
inline constexpr int kFileDialogTypeButton = 1136;
inline constexpr int kFileDialogNameField = 1152;

// OK answers TRUE with the chosen path; Cancel, Escape and failure answer FALSE.
BOOL GetOpenFileNameA(OPENFILENAMEA* choice);
BOOL GetSaveFileNameA(OPENFILENAMEA* choice);

// The folder browser: the same dialog listing folders only.
struct ITEMIDLIST;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND, UINT, LPARAM, LPARAM);

struct BROWSEINFOA {
    HWND hwndOwner = nullptr;
    const ITEMIDLIST* pidlRoot = nullptr;
    char* pszDisplayName = nullptr; // out: the folder's name, MAX_PATH bytes
    const char* lpszTitle = nullptr;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr; // called with BFFM_INITIALIZED once the browser is up
    LPARAM lParam = 0;
    int iImage = 0;
};

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
inline constexpr UINT BIF_NONEWFOLDERBUTTON = 0x0200;
inline constexpr UINT BFFM_INITIALIZED = 1;
// wParam TRUE, lParam the path: the browser shows that folder.
inline constexpr UINT BFFM_SETSELECTIONA = WM_USER + 102;

// The chosen folder, to be released with CoTaskMemFree; null on cancel.
PIDLIST_ABSOLUTE SHBrowseForFolderA(BROWSEINFOA* browse);
BOOL SHGetPathFromIDListA(const ITEMIDLIST* item, char* path);
void CoTaskMemFree(void* memory);
