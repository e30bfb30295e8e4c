#pragma once

#include <cstdio>
#include <string>

// A save that replaces a file only once it is complete: the new text goes to a temporary file beside the
// target, which is renamed over the target when every write succeeded. A failed or abandoned save leaves the
// old file whole. A symbolic link keeps pointing at its file: the file it names is the one replaced.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement() { abandon(); }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Prepares to replace `path` and creates the empty temporary file; -1 when the target is a folder or a file
    // that may not be written, or no file can be made beside it.
    int begin(const char* path);
    bool active() const { return !temporaryPath_.empty(); }
    const char* temporaryPath() const { return temporaryPath_.c_str(); }
    // Moves the finished temporary file over the target with the target's permissions; on -1 the target is
    // as it was and the temporary file is gone.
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
