#pragma once

// The text in which the keyword format keeps the last warning or error of a dispatch; loaders show it after a
// non-zero result. Each thread has its own, so that render threads and several plug-in instances in one process
// never see each other's messages. It holds at most 279 characters: longer messages are cut.
constexpr int lastErrorTextSize = 280;

const char* lastErrorText();
void clearLastErrorText();
// Formats a message into the last-error text, cut to fit.
void setLastErrorText(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool lastErrorTextIsEmpty();
// Copies the text into a caller's buffer of `size` bytes, cut to fit; answers the buffer.
char* copyLastErrorText(char* buffer, int size);
