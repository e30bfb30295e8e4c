#pragma once

class FilePath;

// A file or folder the user chose, or that a caller names: the full path and its name part. The
// open, save and folder dialogs fill it.
class ovFileSpec {
public:
    static constexpr int kTextSize = 260;
    // The dialog resource of the prompt panel shown below the open and save dialogs.
    static constexpr int kPromptTemplate = 300;
    static constexpr int kPromptText = 1004;

    ovFileSpec() = default;
    // The path as given; the name is the text after its last '/'.
    explicit ovFileSpec(const char* path);
    ovFileSpec(const ovFileSpec& other) = default;
    ovFileSpec& operator=(const ovFileSpec& other) = default;
    virtual ~ovFileSpec() = default;

    // An open dialog listing the given file kinds in its type filter, with the prompt shown above
    // its buttons and the title; true with path and name filled. With no kinds no dialog is shown
    // and the answer is true with both texts unchanged. Cancel clears both and answers false.
    virtual bool chooseOpenFile(int kindCount, const int* kinds, const char* prompt, const char* title);
    virtual bool chooseOpenFile(int kindCount, const int* kinds, const char* prompt);
    // A save dialog over the kinds, starting with the default file name; replacing an existing
    // file is asked first. chosenKind gets the kind of the filter row chosen and filterIndex its
    // position (a given filterIndex preselects that row). A kind count below 1 shows nothing and
    // answers false with both texts unchanged.
    virtual bool chooseSaveFile(int kindCount, const int* kinds, const char* prompt, const char* defaultName,
                                int* chosenKind, int* filterIndex);
    // The folder browser, starting at the current path when asked; path is the folder and name
    // its last part.
    virtual bool chooseFolder(const char* title, bool startAtCurrent);
    // Whether the file system knows the path (file or folder).
    virtual bool exists() const;
    virtual const char* path() const { return path_; }
    virtual const char* name() const { return name_; }
    // Empties both texts; answers false, so that a failed choice can return it.
    virtual bool clear();
    // ".bmp" for kind 1, ".ai" for kind 14, ".*" for kind 34; other kinds leave out untouched.
    virtual void defaultExtension(int kind, char* out) const;

    void copyPathTo(FilePath& target) const;

private:
    void setFromPath(const char* path);

    char path_[kTextSize] = {};
    char name_[kTextSize] = {};
};
