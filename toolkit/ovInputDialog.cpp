// ovInputDialog: the modal one-line text input dialog, from one of the toolkit's templates.
#include "toolkit/ovInputDialog.h"

#include <cstdio>
#include <cstring>

#include "platform/win/WinResources.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovTextField.h"
#include "toolkit/ovToolkitResources.h"
#include "toolkit/ovWindow.h"

// Runs a modal prompt and hands back what was typed, as text or as a number. The constructor keeps
// its own copies of the strings, and askText and askNumber both go through run(), which passes
// this object to the dialog procedure. That fills the controls and, on OK, stores the edit text in
// result_ before the dialog ends. An answer of 0 means OK; otherwise it is -1 and the output stays
// untouched.
ovInputDialog::ovInputDialog(int templateId, ovWindow* owner, const char* prompt, int promptId, int editId,
                             const char* initialText, const char* title) {
    reset();
    templateId_ = templateId;
    owner_ = owner;
    promptId_ = promptId;
    editId_ = editId;
    ovCopyTextField(prompt_, sizeof prompt_, prompt);
    ovCopyTextField(initialText_, sizeof initialText_, initialText);
    ovCopyTextField(title_, sizeof title_, title);
}

void ovInputDialog::reset() {
    result_[0] = prompt_[0] = title_[0] = initialText_[0] = '\0';
    promptId_ = editId_ = templateId_ = 0;
    owner_ = nullptr;
}

int ovInputDialog::askText(char* out) {
    const int answer = run();
    // Copies the whole buffer, not just the text, so out needs room for sizeof result_ bytes.
    if (answer == 0 && out) std::memcpy(out, result_, sizeof result_);
    return answer;
}

int ovInputDialog::askNumber(int* out) {
    const int answer = run();
    // Text that does not start with a number leaves *out as it was, though the answer is still 0;
    // "12ab" gives 12.
    if (answer == 0 && out) std::sscanf(result_, "%d", out);
    return answer;
}

int ovInputDialog::run() {
    if (templateId_ == 0) return -1;
    ovRegisterToolkitResources();
    HWND owner = owner_ ? owner_->nativeHandle() : nullptr;
    const INT_PTR answer = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId_), owner,
                                           &ovInputDialog::dialogProc, reinterpret_cast<LPARAM>(this));
    return answer == 0 ? 0 : -1;
}

INT_PTR ovInputDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG stores the pointer; some messages arrive before that.
    auto* self = reinterpret_cast<ovInputDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        self = reinterpret_cast<ovInputDialog*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        if (HWND owner = self->owner_ ? self->owner_->nativeHandle() : nullptr) {
            RECT ownerRect, ownerClient, own, ownClient;
            GetWindowRect(owner, &ownerRect);
            GetClientRect(owner, &ownerClient);
            GetWindowRect(dialog, &own);
            GetClientRect(dialog, &ownClient);
            // Centres on the owner: left edge 100, client widths 800 and 300 give 100 + 400 - 150
            // = 350.
            const int left = ownerRect.left + ownerClient.right / 2 - ownClient.right / 2;
            const int top = ownerRect.top + ownerClient.bottom / 2 - ownClient.bottom / 2;
            MoveWindow(dialog, left, top, own.right - own.left, own.bottom - own.top, FALSE);
        }
        SetWindowTextA(dialog, self->title_);
        SetDlgItemTextA(dialog, self->promptId_, self->prompt_);
        SetDlgItemTextA(dialog, self->editId_, self->initialText_);
        // Selects the whole initial text, so typing replaces it.
        SendDlgItemMessageA(dialog, self->editId_, EM_SETSEL, 0, MAKELPARAM(0, 65535));
        SetFocus(GetDlgItem(dialog, self->editId_));
        // FALSE keeps the focus set above; TRUE would let the system choose the control.
        return FALSE;
    }
    case WM_COMMAND:
        if (!self) return FALSE;
        if (LOWORD(wParam) == IDOK) {
            GetDlgItemTextA(dialog, self->editId_, self->result_, kTextSize);
            EndDialog(dialog, 0);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, -1);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}
