#pragma once

class ovWindow;

// The prompts that ask the user for one value in the small input dialog. Each returns true only
// when the user confirmed a non-empty answer with OK; otherwise the caller's value is untouched.
// The title and field width are accepted for the callers' sake and not shown.
inline constexpr int kPromptTextSize = 256;

// `result` holds kPromptTextSize characters; it may be the same buffer as `initial`.
bool askForText(ovWindow* owner, const char* title, const char* prompt, int fieldWidth, const char* initial,
                char* result);
// The answer is read as a leading number; text that does not start with one gives 0.
bool askForDouble(ovWindow* owner, const char* title, const char* prompt, int fieldWidth, double initial,
                  double* result);
bool askForInt(ovWindow* owner, const char* title, const char* prompt, int fieldWidth, int initial, int* result);
