// The capped message list of the model readers and writers.
#include "exchange/ExchangeNotes.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

// Counts each message but formats and keeps it only while the list has room, so a flood of
// messages costs one counter step each.
void ExchangeNotes::add(const char* format, ...) {
    ++total_;
    if (keptCount() >= kKeptNotes) return;
    char text[1200];
    va_list args;
    va_start(args, format);
    // A longer message is cut to 1199 bytes and its NUL.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    kept_.emplace_back(text);
}

bool ExchangeNotes::contains(const std::string& text) const {
    return std::find(kept_.begin(), kept_.end(), text) != kept_.end();
}

void ExchangeNotes::clear() {
    kept_.clear();
    total_ = 0;
}
