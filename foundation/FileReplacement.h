#pragma once

#include <cstdio>
#include <string>

// A save that replaces a file only once it is complete: the new text goes to a temporary file beside the
// target, which is flushed to disk and renamed over the target when every write succeeded. A failed or abandoned
// save leaves the old file whole. A symbolic link keeps pointing at its file: the file it names is the one
// replaced (see resolveSaveTarget for the links that are refused). The new file keeps the replaced one's mode.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement() { abandon(); }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Prepares to replace `path` and creates the empty temporary file; -1 when the target is a folder or a file
    // that may not be written, a refused link, or no file can be made beside it.
    int begin(const char* path);
    bool active() const { return !temporaryPath_.empty(); }
    const char* temporaryPath() const { return temporaryPath_.c_str(); }
    // Flushes the finished temporary file to disk and moves it over the target, then flushes the folder; on -1
    // the temporary file is gone and the target is as it was (unless only the folder could not be flushed).
    int commit();
    // Removes the temporary file; the target stays as it was.
    void abandon();

private:
    std::string targetPath_;
    std::string temporaryPath_;
};

// A text output stream over a FileReplacement: the named file is replaced when the stream is closed after
// writes that all succeeded, and left as it was otherwise.
class ReplacingStream {
public:
    ReplacingStream() = default;
    ~ReplacingStream() { close(); }
    ReplacingStream(const ReplacingStream&) = delete;
    ReplacingStream& operator=(const ReplacingStream&) = delete;

    // The stream to write, or null when the file cannot be replaced.
    FILE* open(const char* path);
    FILE* stream() const { return stream_; }
    // Opens the named file's replacement and points `target` at it: 0; or points `target` back at `standard`
    // when the file cannot be replaced (or no path is given): -1.
    int redirect(FILE*& target, FILE* standard, const char* path);
    // 0 when the file was replaced, -1 when a write failed (the old file stays); 0 when nothing is open.
    int close();

private:
    FileReplacement replacement_;
    FILE* stream_ = nullptr;
};
