#pragma once

#include "platform/win/WinTypes.h"

class ovWindow;

// The modal one-line text input dialog, from one of the toolkit's templates: 172 (one-line
// prompt), 1083 (prompt of several lines), 1084 (short), each with the prompt control 1004
// and the edit control 1003.
class ovInputDialog {
public:
    static constexpr int kTextSize = 256;

    ovInputDialog(int templateId, ovWindow* owner, const char* prompt, int promptId, int editId,
                  const char* initialText, const char* title);
    virtual ~ovInputDialog() = default;

    // 0 on OK with the number read from the text ("%d"), -1 on Cancel or without a template.
    virtual int askNumber(int* out);
    // 0 on OK with the text copied to out (256 bytes), -1 on Cancel or without a template.
    virtual int askText(char* out);
    virtual void reset();

    const char* resultText() const { return result_; }

private:
    int run();
    static INT_PTR dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    char result_[kTextSize] = {};
    int promptId_ = 0;
    char prompt_[kTextSize] = {};
    char title_[kTextSize] = {};
    int editId_ = 0;
    char initialText_[kTextSize] = {};
    int templateId_ = 0;
    ovWindow* owner_ = nullptr;
};
