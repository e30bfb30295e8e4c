#pragma once

#include "document/SceneMapRelinking.h"

#include <memory>
#include <string>
#include <vector>

class ovFileSpec;
class ovPicture;

// Looks for the pictures a scene or a swatch misses: in the folders of pictures the user located before, then in
// the picture libraries ("Orvalis Environments", "Orvalis Maps"), and at last by asking the user. The folders
// the user chose are remembered for the life of the locator (the document's), never saved.
class MissingPictureSearch {
public:
    static constexpr int kFound = 0;
    static constexpr int kNotFound = -1;
    static constexpr int kSkipAll = -3;
    // Paths longer than this are never tried: they would not fit the picture file's path.
    static constexpr size_t kLongestPath = 259;

    // The locate dialog asks through this file chooser; a search without one asks nobody.
    explicit MissingPictureSearch(ovFileSpec* dialog = nullptr) : dialog_(dialog) {}

    // The picture called name (a file name; a path is cut to its last part, and "." or ".." find nothing):
    // kFound with its path and a 37 x 32 thumbnail, kNotFound when it was not found or the user skipped it,
    // kSkipAll when the user chose to skip all.
    int locate(const char* name, std::string& outPath, std::unique_ptr<ovPicture>& outThumbnail, bool ask);
    // The locator a scene's relinking calls: a found picture's file takes the new path and thumbnail.
    MissingPictureLocator locator();

    const std::vector<std::string>& rememberedFolders() const { return remembered_; }
    void forgetFolders() { remembered_.clear(); }
    // The dialog's title for the picture.
    static std::string dialogTitle(const char* name);

private:
    bool tryPath(const std::string& path, std::string& outPath, std::unique_ptr<ovPicture>& outThumbnail) const;
    bool tryLibraries(const std::string& name, std::string& outPath, std::unique_ptr<ovPicture>& outThumbnail) const;
    int ask(const std::string& name, std::string& outPath, std::unique_ptr<ovPicture>& outThumbnail);

    ovFileSpec* dialog_;
    std::vector<std::string> remembered_;
};

// The file-name part of a path ('/' or '\\' separated); empty for ".", ".." and a path ending in a separator.
std::string plainPictureName(const char* path);
