#pragma once

#include <string>

class FilePath;

// A file or folder the user chose, or that a caller names: the full path and its name part. The
// open, save and folder dialogs fill it.
// The import choices of the Illustrator open dialog: whether they can be changed at all and whether the layer
// cycle choice shows, then the choices themselves. The dialog starts from the two layer choices (the others
// start from their defaults here) and writes all five back on success unless the options are disabled.
struct IllustratorOpenChoices {
    bool optionsDisabled = false;
    bool showLayerCycle = false;
    bool openAsLayers = false;
    bool openAsLayerCycle = false;
    bool useIllustratorColors = false;
    bool dismantleGroups = false;
    bool moveToCentre = true;
    // Shown as the dialog's title, a leading carriage return dropped; null for the system's title.
    const char* prompt = nullptr;
};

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
    // The open dialog for a file a scene names that is missing: Cancel reads "Skip", and the
    // "Skip All" box starts from and is written back to skipAll.
    virtual bool chooseFileToLocate(int kindCount, const int* kinds, const char* title, bool* skipAll);
    // The open dialog for Illustrator files with the import choices and a preview of the file's
    // thumbnail. The choices are written back on success unless optionsDisabled.
    virtual bool chooseIllustratorFile(IllustratorOpenChoices& choices, class ovWindow* owner);
    // The open dialog over the 3D model formats, the remembered one preselected; the scale is
    // edited in percent. Both written back on success. A null title leaves the system's.
    bool chooseModelToImport(int rememberedCode, double* scale, bool* moveToCentre, const char* title = nullptr);
    // The save dialog over the model formats; the chosen file gets the extension of the format
    // chosen, whatever was typed. Scope (0 all, 1 selected, 2 visible), quality (0 best or final,
    // 1 draft or preview), bake and scale are written back on success.
    bool chooseModelToExport(const char* prompt, int* rememberedCode, int* scope, int* quality, bool* bake,
                             double* scale, bool bestAndDraftWording);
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
    // The type filter of the dialogs for file kinds: "description\0pattern\0" per kind, ending in an empty text.
    static std::string kindsFilter(int kindCount, const int* kinds);

    void setFromPath(const char* path);

private:
    char path_[kTextSize] = {};
    char name_[kTextSize] = {};
};
