#pragma once

#include <cstdio>
#include <string>

// A file only this user can read (mode 0600), made with mkstemp in the user's temporary folder ($TMPDIR, else
// /tmp) under a name no one else can have taken, and removed again, alone, when the object goes. A name planted
// beforehand (a link, a file) is never opened: mkstemp makes a new file or fails. Diagnostic texts that a viewer
// shows from a file go through one.
class PrivateScratchFile {
public:
    // prefix: the start of the file's name, before the random part.
    explicit PrivateScratchFile(const char* prefix);
    ~PrivateScratchFile();
    PrivateScratchFile(const PrivateScratchFile&) = delete;
    PrivateScratchFile& operator=(const PrivateScratchFile&) = delete;

    // Whether the file was made.
    bool isOpen() const { return !path_.empty(); }
    const char* path() const { return path_.c_str(); }
    // Writes the text and closes the file; false when the file could not be made or written whole.
    bool write(const std::string& text);
    // A buffered stream over the file for writing, null when it was not made; finish closes it.
    std::FILE* stream();
    // Closes the file (and its stream); false when a write or the close failed.
    bool finish();

private:
    std::string path_;
    int descriptor_ = -1;
    std::FILE* stream_ = nullptr;
};
