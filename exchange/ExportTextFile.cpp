// The replacing, buffered text output of the model writers.
#include "exchange/ExportTextFile.h"

#include <charconv>
#include <cstdarg>
#include <cstring>

// Gathers text in memory, writes it to a temporary file in large pieces and puts that file in
// place on commit. A write error is only remembered, so a writer can go on adding text and learns
// of it from commit. open drops unfinished work first, as the destructor does.
int ExportTextFile::open(const char* path) {
    abandon();
    if (path == nullptr || replacement_.begin(path) != 0) return -1;
    stream_ = std::fopen(replacement_.temporaryPath(), "wb");
    if (stream_ == nullptr) {
        replacement_.abandon();
        return -1;
    }
    failed_ = false;
    pending_.reserve(kFlushSize + 4096);
    return 0;
}

void ExportTextFile::flush() {
    if (stream_ && !pending_.empty() && std::fwrite(pending_.data(), 1, pending_.size(), stream_) != pending_.size())
        failed_ = true;
    // Cleared after a failure too, so the buffer does not grow for the rest of the export.
    pending_.clear();
}

int ExportTextFile::commit() {
    if (stream_ == nullptr) return -1;
    flush();
    // Closing writes out what the stream still buffers, so it can fail even after good writes.
    if (std::fclose(stream_) != 0) failed_ = true;
    stream_ = nullptr;
    if (failed_) {
        replacement_.abandon();
        return -1;
    }
    return replacement_.commit();
}

void ExportTextFile::abandon() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    pending_.clear();
    replacement_.abandon();
}

void ExportTextFile::text(const char* s) {
    pending_.append(s);
}

void ExportTextFile::integer(long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    pending_.append(digits, result.ptr);
}

void ExportTextFile::real(double value) {
    char digits[400];
    // to_chars ignores the locale, so the decimal mark is always a point: 0.5 gives 0.500000.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    if (result.ec == std::errc()) {
        pending_.append(digits, result.ptr);
        return;
    }
    const int n = std::snprintf(digits, sizeof digits, "%f", value);
    pending_.append(digits, n > 0 ? static_cast<size_t>(n) : 0);
}

void ExportTextFile::format(const char* format, ...) {
    char piece[2048];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    // vsnprintf answers the full length even when it cut the text, so at most 2047 bytes are
    // taken.
    if (n > 0)
        pending_.append(piece, static_cast<size_t>(n) < sizeof piece ? static_cast<size_t>(n) : sizeof piece - 1);
}
