// The search for missing pictures: remembered folders, the picture libraries, then the user.
#include "document/MissingPictures.h"

#include "document/SwatchFiles.h"
#include "document/VellSceneManager.h"
#include "shading/ImageFile.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovPicture.h"

#include <cstdio>
#include <cstring>

namespace {

// Finds a picture by its plain file name and hands back a usable path with a thumbnail. locate
// tries the folders of earlier picks, then the library folders, and last, if allowed, the file
// dialog in ask. The picks live in remembered_, which ask extends and locate rewrites, so one
// answer from the user can serve later pictures in the same folder. locator wraps locate as a
// callback that writes the result into an ImageFile.
constexpr const char* kPictureLibraries[] = {"Orvalis Environments", "Orvalis Maps"};
constexpr const char* kTitleFormat =
    "A picture is missing from one of your materials or object styles. Please locate image: %s";
// Image files, Targa, PNG, JPEG, JPEG 2000, BMP, TIFF (no QuickTime movies on this platform).
constexpr int kPictureKinds[] = {1, 7, 10, 8, 11, 9, 13};

} // namespace

// Cuts at both kinds of slash, so a path written on Windows works too: "maps\wood.tga" gives
// "wood.tga". A null path or one ending in a slash gives an empty name, which locate answers with
// kNotFound without asking.
std::string plainPictureName(const char* path) {
    if (path == nullptr) return std::string();
    const char* start = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\') start = c + 1;
    std::string name(start);
    if (name == "." || name == "..") name.clear();
    return name;
}

std::string MissingPictureSearch::dialogTitle(const char* name) {
    char title[600];
    std::snprintf(title, sizeof title, kTitleFormat, name);
    return title;
}

bool MissingPictureSearch::tryPath(const std::string& path, std::string& outPath,
                                   std::unique_ptr<ovPicture>& outThumbnail) const {
    if (path.size() > kLongestPath) return false;
    return VellSceneManager::loadMapThumbnail(path.c_str(), outPath, outThumbnail);
}

bool MissingPictureSearch::tryLibraries(const std::string& name, std::string& outPath,
                                        std::unique_ptr<ovPicture>& outThumbnail) const {
    const std::string root = libraryRootPath();
    if (root.empty()) return false;
    for (const char* library : kPictureLibraries) {
        createFolderPath(root + "/" + library);
        if (tryPath(root + "/" + library + "/" + name, outPath, outThumbnail)) return true;
    }
    return false;
}

int MissingPictureSearch::locate(const char* given, std::string& outPath, std::unique_ptr<ovPicture>& outThumbnail,
                                 bool askUser) {
    const std::string name = plainPictureName(given);
    if (!name.empty()) {
        // Each remembered entry keeps the last tried path: its folder is what counts.
        for (std::string& entry : remembered_) {
            if (entry.empty()) continue;
            const size_t slash = entry.find_last_of('/');
            // With the name "wood.tga" the entry "/a/b/old.png" becomes "/a/b/wood.tga". It stays
            // rewritten when the try fails, which is harmless as the folder part is unchanged.
            entry = (slash == std::string::npos ? std::string() : entry.substr(0, slash + 1)) + name;
            if (tryPath(entry, outPath, outThumbnail)) return kFound;
        }
        if (tryLibraries(name, outPath, outThumbnail)) return kFound;
        // A name without a dot gets a second try in the libraries: "wood" is sought as "wood.tga".
        if (name.find('.') == std::string::npos && tryLibraries(name + ".tga", outPath, outThumbnail)) return kFound;
    }
    if (!askUser || name.empty()) return kNotFound;
    return ask(name, outPath, outThumbnail);
}

int MissingPictureSearch::ask(const std::string& name, std::string& outPath, std::unique_ptr<ovPicture>& outThumbnail) {
    ovFileSpec plain;
    ovFileSpec& dialog = dialog_ != nullptr ? *dialog_ : plain;
    bool skipAll = false;
    const std::string title = dialogTitle(name.c_str());
    const int kindCount = static_cast<int>(sizeof kPictureKinds / sizeof kPictureKinds[0]);
    // When no file is chosen, skipAll tells a refusal of this one picture from a refusal of all
    // further ones.
    if (!dialog.chooseFileToLocate(kindCount, kPictureKinds, title.c_str(), &skipAll))
        return skipAll ? kSkipAll : kNotFound;
    const std::string chosen = dialog.path();
    bool known = false;
    for (const std::string& entry : remembered_) known = known || entry == chosen;
    if (!known) remembered_.push_back(chosen);
    // The user's choice stands even if no thumbnail can be loaded: the path is taken as chosen,
    // with a new picture of thumbnail size in its place.
    if (!VellSceneManager::loadMapThumbnail(chosen.c_str(), outPath, outThumbnail)) {
        outPath = chosen;
        outThumbnail = std::make_unique<ovPicture>(ImageFile::kThumbnailWidth, ImageFile::kThumbnailHeight, 24);
    }
    return kFound;
}

// The callback holds this, so the search object must outlive it; its calls share the remembered
// folders.
MissingPictureLocator MissingPictureSearch::locator() {
    return [this](ImageFile* file, bool askUser) {
        std::string path;
        std::unique_ptr<ovPicture> thumbnail;
        const int result = locate(file->path(), path, thumbnail, askUser);
        if (result != kFound) return result;
        file->setPath(path.c_str());
        // release() ends the unique_ptr's ownership, so the thumbnail is not destroyed when the
        // callback returns.
        file->setThumbnail(thumbnail.release(), false);
        file->setMissing(false);
        return result;
    };
}
