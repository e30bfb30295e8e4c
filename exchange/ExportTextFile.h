#pragma once
// The text file a model writer fills. It replaces its target only when the writer commits after every write
// succeeded; a writer that gives up (or fails to write) leaves the file that was there untouched. Lines are
// gathered in memory and written in large pieces.

#include "foundation/FileReplacement.h"

#include <cstdio>
#include <string>

class ExportTextFile {
public:
    ExportTextFile() = default;
    ~ExportTextFile() { abandon(); }
    ExportTextFile(const ExportTextFile&) = delete;
    ExportTextFile& operator=(const ExportTextFile&) = delete;

    // 0, or -1 when the file cannot be created beside its target.
    int open(const char* path);
    // 0 when the target now holds everything written; -1 when a write failed (the target stays as it was).
    int commit();
    // Drops what was written; the target stays as it was.
    void abandon();

    void text(const char* s);
    void text(const char* s, size_t n) { pending_.append(s, n); }
    void character(char c) { pending_.push_back(c); }
    void integer(long value);
    // A real as "%f" writes it: fixed, six decimals.
    void real(double value);
    // A piece of text formatted as printf would.
    void format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes what was gathered once enough of it is waiting.
    void lineDone() {
        if (pending_.size() >= kFlushSize) flush();
    }

private:
    static constexpr size_t kFlushSize = 1 << 20;
    void flush();

    FileReplacement replacement_;
    FILE* stream_ = nullptr;
    std::string pending_;
    bool failed_ = false;
};
