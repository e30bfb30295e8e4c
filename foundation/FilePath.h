#pragma once

// A file or folder name of up to the longest path Linux takes (4,096 characters) with '/' separators, kept by
// value inside records. The normalising setters turn '\' into '/' and cut longer text at that length.
class FilePath {
public:
    static constexpr int maxLength = 4096;
    static constexpr int size = maxLength + 1;

    FilePath() { text_[0] = 0; }

    const char* text() const { return text_; }
    bool isEmpty() const { return text_[0] == 0; }
    // Whether a file or folder of that name exists.
    bool exists() const;

    // Copies at most maxLength characters, then turns every '\' into '/'.
    FilePath& setNormalized(const char* text);
    // Copies the text unchanged (cut at maxLength characters).
    void assign(const char* text);
    // With hostPath, a path stored by another host (see convertHostPath); otherwise setNormalized.
    FilePath& set(const char* text, bool hostPath);
    // "Disk:Art:logo.ai" -> "/Volumes/Disk/Art/logo.ai", "C:\Art\logo.ai" -> "C:/Art/logo.ai"; a trailing pair of
    // comma-separated integers is dropped; an empty text or one starting with ',' gives the empty path.
    FilePath& convertHostPath(const char* text);

    char* copyTo(char* buffer, int size) const;
    bool equals(const char* text) const;
    // The text after the last '/' (the whole text without one), cut to the buffer.
    char* fileName(char* buffer, int size) const;
    // Cuts at the last '/', keeping it with keepSlash; answers its index, or -1 (unchanged) without one.
    int stripLastComponent(bool keepSlash);
    void replaceFileName(const char* name);
    // Appends '/' (unless empty or already ending in '/') and the text, then normalises.
    void appendComponent(const char* text);
    bool joinTo(FilePath& target, const char* text) const;
    void parentDirectory(FilePath& target) const;
    // Creates the folder named by this path and `name` (or by this path alone for null); false when it exists
    // already or cannot be made.
    bool createDirectory(const char* name = nullptr) const;
    // Normalises the caller's NUL-terminated target text in place (cut at maxLength characters) and moves the
    // file or folder there; 0, or -1 on failure, including a target that exists already (it is never replaced).
    int moveTo(char* target) const;
    bool hasMovExtension() const;
    // Deletes the file, or the folder with everything inside it, permanently; a symbolic link is removed
    // itself and never followed. Answers 0.
    int deleteFileOrTree() const;

private:
    char text_[size];
};
