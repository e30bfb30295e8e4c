// The open and save dialogs with the program's own panels: locating a missing file, Illustrator
// imports with their preview, and 3D model imports and exports.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/FileKinds.h"
#include "platform/win/WinCommonDialogs.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAiThumbnail.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovToolkitResources.h"
#include "toolkit/ovWindow.h"

namespace {

// The four choosers at the end each fill an option record on their own stack, and dialogRecord
// builds a dialog request that points to it. While the modal dialog runs, a hook finds that record
// through optionsOf and keeps it in step with the panel's controls. After the dialog closes, the
// chooser copies the record back to the caller and passes the path to setFromPath; Cancel goes
// through clear instead. The numbers here tie the hooks to the controls of the panel templates.
constexpr int kLocateTemplate = 1081, kSkipAll = 1082;
constexpr int kIllustratorTemplate = 173, kOpenAsLayers = 1005, kUseColors = 1006, kDismantle = 1007,
              kLayerCycle = 1008, kPreviewPlace = 1010, kMoveToCentre = 1018;
constexpr int kImportTemplate = 302, kScaleField = 1017;
// The export ids run without gaps: scope takes 1011 to 1013, quality 1014 and 1015, bake 1016 and
// the scale field 1017. exportHook adds the option's value to the first id, so a fourth scope
// would land on the first quality button.
constexpr int kExportBestDraft = 10810, kExportFinalPreview = 10820, kPrompt = 1004, kScopeFirst = 1011,
              kQualityFirst = 1014, kBake = 1016;
// Side of the square preview in pixels, including its one-pixel frame; the picture gets the 126
// pixels inside.
constexpr int kPreviewSide = 128;

struct ModelFormat {
    const char* text;
    const char* pattern;
    // The number callers remember between dialogs. It is independent of the row's position, so
    // rows are looked up with rowOfCode and not by index.
    int code;
};

// The order matters. Row 0 serves only the import dialog; export starts at row 1, and
// enableModelChoices relies on the .ovo row being the first one export lists.
const ModelFormat kModelFormats[] = {
    {"All formats", "*.ovo;*.obj;*.3ds;*.lwo;*.fac;*.c4d;*.dxf", 9},
    {"Orvalis Objects (*.ovo)", "*.ovo", 0},
    {"FBX Scenes (*.fbx)", "*.fbx", 7},
    {"Maya/Wavefront Models (*.obj)", "*.obj", 3},
    {"3D Studio Models (*.3ds)", "*.3ds", 6},
    {"Lightwave Models (*.lwo)", "*.lwo", 5},
    {"ElectricImage Models (*.fac)", "*.fac", 1},
    {"Cinema 4D Models (*.c4d)", "*.c4d", 2},
    {"Autocad Models (*.dxf)", "*.dxf", 4},
};

// Windows accepts a numeric resource id in place of a template name when the number is carried in
// the pointer value itself; the result must not be read as text.
const char* templateName(int id) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id));
}

// Builds the list format the common dialogs expect: text and pattern each end in a zero byte, and
// one more zero ends the list. A single .obj row becomes "Maya/Wavefront Models (*.obj)", 0,
// "*.obj", 0, 0. The embedded zeros are why the result is a std::string and not handled as a C
// string.
std::string filterOf(const ModelFormat* rows, int count) {
    std::string filter;
    for (int i = 0; i < count; ++i) {
        filter += rows[i].text;
        filter += '\0';
        filter += rows[i].pattern;
        filter += '\0';
    }
    return filter + '\0';
}

// The record holds pointers to the filter text, the file buffer and the options, not copies, so
// all three must outlive the dialog call. The callers keep them as locals in the function that
// opens the dialog.
OPENFILENAMEA dialogRecord(const std::string& filter, char* file, int templateId, LPOFNHOOKPROC hook, void* options) {
    ovRegisterToolkitResources();
    OPENFILENAMEA choice;
    choice.hwndOwner = GetActiveWindow();
    choice.lpstrFilter = filter.c_str();
    choice.lpstrFile = file;
    // 259 characters, one less than the buffers the callers pass.
    choice.nMaxFile = ovFileSpec::kTextSize - 1;
    choice.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE;
    choice.lpfnHook = hook;
    choice.lpTemplateName = templateName(templateId);
    // Handed to the hook with WM_INITDIALOG, where optionsOf picks it up.
    choice.lCustData = reinterpret_cast<LPARAM>(options);
    return choice;
}

// The hook's option record rides on the dialog as a window property; the dialog's own data stay its own.
constexpr const char* kOptionsProperty = "ovDialogOptions";

template <typename Options>
Options* optionsOf(HWND dialog, UINT message, LPARAM lParam) {
    // Only WM_INITDIALOG carries the dialog record in lParam; in other messages lParam means
    // something else. Messages that arrive earlier find no property and yield null, which is why
    // the hooks begin with a null test.
    if (message == WM_INITDIALOG && lParam != 0)
        SetPropA(dialog, kOptionsProperty,
                 reinterpret_cast<void*>(reinterpret_cast<const OPENFILENAMEA*>(lParam)->lCustData));
    return static_cast<Options*>(GetPropA(dialog, kOptionsProperty));
}

bool checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}
void check(HWND dialog, int id, bool on) {
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

// The record holds a factor and the field shows percent with three decimals: 0.125 appears as
// "12.500".
void showScale(HWND dialog, double scale) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", scale * 100.0);
    SetDlgItemTextA(dialog, kScaleField, text);
}

void readScale(HWND dialog, double& scale) {
    char text[33] = {};
    GetDlgItemTextA(dialog, kScaleField, text, sizeof text);
    char* end = nullptr;
    const double percent = std::strtod(text, &end);
    // strtod leaves end at the start when the text does not begin with a number, so an empty or
    // half-typed field keeps the last good scale. "12.5" gives 0.125, and "50%" gives 0.5 because
    // parsing stops at the sign.
    if (end != text) scale = percent / 100.0;
}

// ---- Locating a missing file

struct LocateOptions {
    const char* title;
    bool skipAll;
};

// Returning 0 leaves a message to the dialog's normal handling, and a nonzero value marks it as
// dealt with; the other hooks follow the same rule.
UINT_PTR locateHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* options = optionsOf<LocateOptions>(dialog, message, lParam);
    if (options == nullptr) return 0;
    if (message == WM_INITDIALOG) {
        SetDlgItemTextA(dialog, IDCANCEL, "Skip");
        check(dialog, kSkipAll, options->skipAll);
    } else if (message == WM_COMMAND && LOWORD(wParam) == kSkipAll) {
        // Recorded at the click and not on closing, so the state is known however the dialog ends.
        options->skipAll = checked(dialog, kSkipAll);
        return 1;
    }
    return 0;
}

// ---- Illustrator files and their preview

struct IllustratorOptions {
    int32_t unused;
    // The click handlers keep the two layer choices consistent: ticking the cycle also ticks
    // open-as-layers, and unticking open-as-layers also clears the cycle.
    bool openAsLayers, openAsLayerCycle, useColors, dismantle, moveToCentre, disabled, showLayerCycle;
    // Null until WM_INITDIALOG creates the window as a child of the dialog.
    HWND preview;
    // Owned here and replaced at each selection change; previewProc only borrows it.
    std::unique_ptr<ovPicture> thumbnail;
};

// Paints a black frame and, when there is a thumbnail, a white field with the picture centred in
// it. Messages other than WM_PAINT get the default treatment.
LRESULT previewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    auto* options = reinterpret_cast<IllustratorOptions*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint must stay paired: they mark the area as painted, and without them
    // Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(window, &ps);
    RECT frame{0, 0, kPreviewSide, kPreviewSide};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (options != nullptr && options->thumbnail) {
        RECT inner{1, 1, kPreviewSide - 1, kPreviewSide - 1};
        FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const int inside = kPreviewSide - 2;
        // A picture 100 wide and 60 high gets x = 13 and y = 33, and is drawn at 14, 34 once the
        // frame pixel is added. One larger than 126 starts at 0 and is cut at the right and
        // bottom.
        const int x = std::max(0, (inside - options->thumbnail->width()) / 2);
        const int y = std::max(0, (inside - options->thumbnail->height()) / 2);
        // Keeps an oversized picture from painting over the frame drawn above.
        IntersectClipRect(dc, 1, 1, kPreviewSide - 1, kPreviewSide - 1);
        ovDevice device(dc);
        options->thumbnail->draw(device, 1 + x, 1 + y, 0, 0, 0);
    }
    EndPaint(window, &ps);
    return 0;
}

// A window class name can be registered only once per module, so the flag makes later dialogs
// reuse the first registration.
void registerPreviewClass() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSA wc;
    wc.lpszClassName = "ovAiThumb";
    wc.lpfnWndProc = previewProc;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<const char*>(static_cast<std::uintptr_t>(IDC_ARROW)));
    RegisterClassA(&wc);
}

void showThumbnailOfSelection(HWND dialog, IllustratorOptions& options) {
    // The old picture goes first, so an empty path leaves no thumbnail from the previous file.
    options.thumbnail.reset();
    char path[ovFileSpec::kTextSize] = {};
    SendMessageA(dialog, CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
    // The record takes ownership of the picture returned.
    if (path[0] != 0) options.thumbnail.reset(ovReadAiThumbnail(path));
    if (options.preview != nullptr) InvalidateRect(options.preview, nullptr, FALSE);
}

// Sets up the panel and the preview window on WM_INITDIALOG, refreshes the thumbnail on selection
// changes, and copies each click into the option record.
UINT_PTR illustratorHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* options = optionsOf<IllustratorOptions>(dialog, message, lParam);
    if (options == nullptr) return 0;
    if (message == WM_INITDIALOG) {
        check(dialog, kMoveToCentre, options->moveToCentre);
        // With the options disabled the five boxes are greyed and the two layer boxes are not set
        // from the record; chooseIllustratorFile then ignores the record as well.
        if (options->disabled) {
            for (int id : {kOpenAsLayers, kUseColors, kDismantle, kLayerCycle, kMoveToCentre})
                EnableWindow(GetDlgItem(dialog, id), FALSE);
        } else {
            check(dialog, kOpenAsLayers, options->openAsLayers);
            check(dialog, kLayerCycle, options->openAsLayerCycle);
        }
        if (!options->showLayerCycle) ShowWindow(GetDlgItem(dialog, kLayerCycle), SW_HIDE);
        // The template holds a placeholder control that only marks a position. Its top left corner
        // is converted from screen to dialog coordinates, and the preview opens there at its own
        // fixed size, whatever size the placeholder has.
        HWND place = GetDlgItem(dialog, kPreviewPlace);
        RECT r{};
        GetWindowRect(place, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(dialog, &corner);
        ShowWindow(place, SW_HIDE);
        registerPreviewClass();
        options->preview = CreateWindowExA(0, "ovAiThumb", "", WS_CHILD | WS_VISIBLE, corner.x, corner.y, kPreviewSide,
                                           kPreviewSide, dialog, nullptr, nullptr, nullptr);
        // The pointer can be stored only once the window exists, so previewProc tests it for null.
        // It points into the chooser's stack frame, which lasts as long as the modal dialog.
        SetWindowLongPtrA(options->preview, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(options));
        return 0;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_SELCHANGE) {
        showThumbnailOfSelection(dialog, *options);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    switch (LOWORD(wParam)) {
    case kOpenAsLayers:
        options->openAsLayers = checked(dialog, kOpenAsLayers);
        // Layer cycle depends on open-as-layers, so clearing the latter must clear both the box
        // and the recorded value; setting a check mark from code sends no click that would do it.
        if (!options->openAsLayers && options->openAsLayerCycle) {
            check(dialog, kLayerCycle, false);
            options->openAsLayerCycle = false;
        }
        return 1;
    case kLayerCycle:
        options->openAsLayerCycle = checked(dialog, kLayerCycle);
        // The same dependency from the other side: choosing the cycle switches open-as-layers on.
        if (options->openAsLayerCycle && !options->openAsLayers) {
            check(dialog, kOpenAsLayers, true);
            options->openAsLayers = true;
        }
        return 1;
    case kUseColors: options->useColors = checked(dialog, kUseColors); return 1;
    case kDismantle: options->dismantle = checked(dialog, kDismantle); return 1;
    case kMoveToCentre: options->moveToCentre = checked(dialog, kMoveToCentre); return 1;
    default: return 0;
    }
}

// ---- 3D models

struct ImportOptions {
    bool moveToCentre;
    double scale;
};

// Works like the other hooks, but lets the scale field's messages through with 0 after reading
// them, so the edit control's normal handling goes on.
UINT_PTR importHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* options = optionsOf<ImportOptions>(dialog, message, lParam);
    if (options == nullptr) return 0;
    if (message == WM_INITDIALOG) {
        check(dialog, kMoveToCentre, options->moveToCentre);
        showScale(dialog, options->scale);
    } else if (message == WM_COMMAND && LOWORD(wParam) == kMoveToCentre) {
        options->moveToCentre = checked(dialog, kMoveToCentre);
        return 1;
    } else if (message == WM_COMMAND && (LOWORD(wParam) == kScaleField || LOWORD(wParam) == IDOK)) {
        readScale(dialog, options->scale);
    }
    return 0;
}

struct ExportOptions {
    const char* prompt;
    // Both are offsets from the first button of their group, so scope must be 0 to 2 and quality 0
    // or 1 before the dialog opens.
    int scope, quality;
    bool bake;
    double scale;
};

// The quality, bake and scale mean nothing for the program's own object files (the first row).
void enableModelChoices(HWND dialog, const OPENFILENAMEA* choice) {
    // nFilterIndex counts from 1, so 1 is the first row listed. Without a dialog record the
    // controls are enabled.
    const BOOL enable = choice == nullptr || choice->nFilterIndex != 1;
    for (int id : {kQualityFirst, kQualityFirst + 1, kBake, kScaleField}) EnableWindow(GetDlgItem(dialog, id), enable);
}

UINT_PTR exportHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* options = optionsOf<ExportOptions>(dialog, message, lParam);
    if (options == nullptr) return 0;
    if (message == WM_INITDIALOG) {
        if (options->prompt != nullptr) SetDlgItemTextA(dialog, kPrompt, options->prompt);
        check(dialog, kScopeFirst + options->scope, true);
        check(dialog, kQualityFirst + options->quality, true);
        check(dialog, kBake, options->bake);
        showScale(dialog, options->scale);
        return 0;
    }
    if (message == WM_NOTIFY) {
        const auto* note = reinterpret_cast<const OFNOTIFYA*>(lParam);
        // Handled when the dialog is ready as well as on a type change, so a preselected format
        // starts with the right controls enabled.
        if (note->hdr.code == CDN_INITDONE || note->hdr.code == CDN_TYPECHANGE) enableModelChoices(dialog, note->lpOFN);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam);
    // Id 1012 gives scope 1. The loop then sets all three buttons, so exactly one stays marked.
    if (id >= kScopeFirst && id < kScopeFirst + 3) {
        options->scope = id - kScopeFirst;
        for (int other = 0; other < 3; ++other) check(dialog, kScopeFirst + other, other == options->scope);
        return 1;
    }
    if (id == kQualityFirst || id == kQualityFirst + 1) {
        options->quality = id - kQualityFirst;
        return 1;
    }
    if (id == kBake) {
        options->bake = checked(dialog, kBake);
        return 1;
    }
    if (id == kScaleField || id == IDOK) readScale(dialog, options->scale);
    return 0;
}

// The result counts from firstRow, matching the list the dialog shows. Code 7 sits in table row 2:
// import (firstRow 0) gets 2, export (firstRow 1) gets 1. An unknown code gives 0, the first row
// listed; for export that includes 9, the code of the all-formats row it leaves out.
int rowOfCode(int code, int firstRow) {
    for (int row = firstRow; row < static_cast<int>(std::size(kModelFormats)); ++row)
        if (kModelFormats[row].code == code) return row - firstRow;
    return 0;
}

} // namespace

bool ovFileSpec::chooseFileToLocate(int kindCount, const int* kinds, const char* title, bool* skipAll) {
    // With nothing to list, no dialog opens and the answer is still true, with path, name and
    // skipAll untouched.
    if (kindCount < 1 || kinds == nullptr) return true;
    const std::string filter = ovFileSpec::kindsFilter(kindCount, kinds);
    char file[kTextSize] = {};
    LocateOptions options{title, skipAll != nullptr && *skipAll};
    OPENFILENAMEA choice = dialogRecord(filter, file, kLocateTemplate, locateHook, &options);
    choice.lpstrTitle = title;
    const bool chosen = GetOpenFileNameA(&choice);
    // Written back before the cancel test, because Cancel is the "Skip" button here and the "Skip
    // All" box matters most in that case.
    if (skipAll != nullptr) *skipAll = options.skipAll;
    if (!chosen) return clear();
    setFromPath(file);
    return true;
}

bool ovFileSpec::chooseIllustratorFile(IllustratorOpenChoices& choices, ovWindow* owner) {
    static const char filter[] = "Adobe Illustrator Files\0*.ai\0All files\0*.*\0";
    char file[kTextSize] = {};
    IllustratorOptions options{};
    options.openAsLayers = choices.openAsLayers;
    options.openAsLayerCycle = choices.openAsLayerCycle;
    // These three start from fixed values and not from what the caller passed; only the layer
    // choices carry over into the dialog.
    options.useColors = false;
    options.dismantle = false;
    options.moveToCentre = true;
    options.disabled = choices.optionsDisabled;
    options.showLayerCycle = choices.showLayerCycle;
    // The length is given explicitly because the text contains zero bytes; built from the pointer
    // alone it would end after "Adobe Illustrator Files". sizeof also counts the literal's own
    // closing zero, which supplies the second zero that ends the list.
    const std::string filterText(filter, sizeof filter);
    OPENFILENAMEA choice = dialogRecord(filterText, file, kIllustratorTemplate, illustratorHook, &options);
    if (owner != nullptr && owner->nativeHandle() != nullptr) choice.hwndOwner = owner->nativeHandle();
    // Added by the dialog when the user types a name without an extension.
    choice.lpstrDefExt = "ai";
    if (choices.prompt != nullptr) choice.lpstrTitle = choices.prompt[0] == '\r' ? choices.prompt + 1 : choices.prompt;
    const bool chosen = GetOpenFileNameA(&choice);
    options.thumbnail.reset();
    if (!chosen) return clear();
    // With the options disabled the caller's choices stay exactly as passed, though the file is
    // still taken.
    if (!choices.optionsDisabled) {
        choices.openAsLayers = options.openAsLayers;
        choices.openAsLayerCycle = options.openAsLayerCycle;
        choices.useIllustratorColors = options.useColors;
        choices.dismantleGroups = options.dismantle;
        choices.moveToCentre = options.moveToCentre;
    }
    setFromPath(file);
    return true;
}

bool ovFileSpec::chooseModelToImport(int rememberedCode, double* scale, bool* moveToCentre, const char* title) {
    const std::string filter = filterOf(kModelFormats, static_cast<int>(std::size(kModelFormats)));
    char file[kTextSize] = {};
    // Missing arguments fall back to not moving the model and to a scale of 1.0, shown as 100
    // percent.
    ImportOptions options{moveToCentre != nullptr && *moveToCentre, scale != nullptr ? *scale : 1.0};
    OPENFILENAMEA choice = dialogRecord(filter, file, kImportTemplate, importHook, &options);
    // The dialog counts filters from 1. Remembered code 7 is in row 2, so the third filter is
    // preselected.
    choice.nFilterIndex = static_cast<DWORD>(rowOfCode(rememberedCode, 0) + 1);
    choice.lpstrTitle = title;
    // Leaves before the write-back, so Cancel does not change the caller's scale or centring.
    if (!GetOpenFileNameA(&choice)) return clear();
    if (scale != nullptr) *scale = options.scale;
    if (moveToCentre != nullptr) *moveToCentre = options.moveToCentre;
    setFromPath(file);
    return true;
}

bool ovFileSpec::chooseModelToExport(const char* prompt, int* rememberedCode, int* scope, int* quality, bool* bake,
                                     double* scale, bool bestAndDraftWording) {
    // Skips the all-formats row, since an export has to be written in one definite format. From
    // here on, row numbers count from the .ovo row.
    const ModelFormat* rows = kModelFormats + 1;
    const int rowCount = static_cast<int>(std::size(kModelFormats)) - 1;
    const std::string filter = filterOf(rows, rowCount);
    char file[kTextSize] = "Untitled";
    ExportOptions options{prompt, scope != nullptr ? *scope : 0, quality != nullptr ? *quality : 0,
                          bake != nullptr && *bake, scale != nullptr ? *scale : 1.0};
    // exportHook adds these values to control ids, so they must be in range first: a scope of 3
    // would mark 1014, a quality button, and a quality of 2 would mark 1016, the bake box.
    if (options.scope < 0 || options.scope > 2) options.scope = 0;
    if (options.quality < 0 || options.quality > 1) options.quality = 0;
    OPENFILENAMEA choice =
        dialogRecord(filter, file, bestAndDraftWording ? kExportBestDraft : kExportFinalPreview, exportHook, &options);
    choice.nFilterIndex = static_cast<DWORD>(rowOfCode(rememberedCode != nullptr ? *rememberedCode : 0, 1) + 1);
    choice.Flags |= OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameA(&choice)) return clear();
    // The dialog reports the filter in use, counted from 1. An index outside the list falls back
    // to row 0, the .ovo format, so the table is never read past its ends.
    const int row = choice.nFilterIndex >= 1 && choice.nFilterIndex <= static_cast<DWORD>(rowCount)
                        ? static_cast<int>(choice.nFilterIndex) - 1
                        : 0;
    // The file takes the extension of the format chosen, whatever was typed.
    std::string path = file;
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // Only a dot inside the last part of the path starts an extension: one in a folder name, or
    // directly after the slash, is kept. With FBX chosen, "models/dog.v2.obj" loses ".obj" and
    // becomes "models/dog.v2.fbx".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) path.erase(dot);
    // The + 1 skips the star of the pattern, so "*.fbx" supplies ".fbx". This needs rows with a
    // single pattern, which the rows offered for export have.
    path += rows[row].pattern + 1;
    setFromPath(path.c_str());
    if (rememberedCode != nullptr) *rememberedCode = rows[row].code;
    if (scope != nullptr) *scope = options.scope;
    if (quality != nullptr) *quality = options.quality;
    if (bake != nullptr) *bake = options.bake;
    if (scale != nullptr) *scale = options.scale;
    return true;
}
