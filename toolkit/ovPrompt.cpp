// ovPrompt: the prompts for a text, a decimal number or a whole number in the small input dialog.
#include "toolkit/ovPrompt.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/ovInputDialog.h"

namespace {

constexpr int kShortPromptTemplate = 1084;
constexpr int kPromptControl = 1004;
constexpr int kEditControl = 1003;

} // namespace

bool askForText(ovWindow* owner, const char*, const char* prompt, int, const char* initial, char* result) {
    char working[kPromptTextSize] = {};
    if (initial != nullptr) std::snprintf(working, sizeof working, "%s", initial);
    ovInputDialog dialog(kShortPromptTemplate, owner, prompt, kPromptControl, kEditControl, working, "");
    char answer[ovInputDialog::kTextSize] = {};
    if (dialog.askText(answer) != 0 || answer[0] == '\0' || result == nullptr) return false;
    std::snprintf(result, kPromptTextSize, "%s", answer);
    return true;
}

bool askForDouble(ovWindow* owner, const char* title, const char* prompt, int fieldWidth, double initial,
                  double* result) {
    char text[kPromptTextSize];
    std::snprintf(text, sizeof text, "%g", initial);
    char answer[kPromptTextSize];
    const bool confirmed = askForText(owner, title, prompt, fieldWidth, text, answer);
    double value = initial;
    if (confirmed) {
        value = std::strtod(answer, nullptr);
        // "inf" and "nan" are words, not numbers a user typed.
        if (!std::isfinite(value)) value = 0;
    }
    if (result != nullptr) *result = value;
    return confirmed;
}

bool askForInt(ovWindow* owner, const char* title, const char* prompt, int fieldWidth, int initial, int* result) {
    char text[kPromptTextSize];
    std::snprintf(text, sizeof text, "%d", initial);
    char answer[kPromptTextSize];
    const bool confirmed = askForText(owner, title, prompt, fieldWidth, text, answer);
    long value = initial;
    // Digits past the range of int hold at its end rather than wrap around.
    if (confirmed) value = std::strtol(answer, nullptr, 10);
    if (result != nullptr) *result = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    return confirmed;
}
