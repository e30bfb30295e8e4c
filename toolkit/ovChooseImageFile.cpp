// chooseImageFile: the image file dialog of the choosers and editors.
#include "toolkit/ovChooseImageFile.h"

#include <cstring>
#include <memory>

#include "toolkit/ovFilePicker.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFile.h"
#include "toolkit/ovPictureFileDecoder.h"

namespace {

// Asks for an image file, or also a movie when that is enabled, and can rebuild the caller's
// picture from the choice. ovSetImageFileServices stores the two file-wide settings that the
// dialog and the openable test read, so it has to run before them to have an effect.
constexpr int kImageKind = 1;
constexpr int kMovieKind = 3;
constexpr size_t kLabelLimit = 255;

bool moviesOffered = false;
ovOpenableImageTest openableTest = nullptr;

std::string labelWithName(const char* label, const char* currentPath) {
    std::string text = label != nullptr ? label : "";
    if (currentPath != nullptr && *currentPath != '\0') {
        // The name starts after the last slash: "a/b.png" adds "b.png", and a path without one is
        // added whole.
        const char* slash = std::strrchr(currentPath, '/');
        text += slash != nullptr ? slash + 1 : currentPath;
    }
    if (text.size() > kLabelLimit) text.resize(kLabelLimit);
    return text;
}

} // namespace

void ovSetImageFileServices(bool offerMovies, ovOpenableImageTest isOpenable) {
    moviesOffered = offerMovies;
    openableTest = isOpenable;
}

bool ovMoviesOffered() {
    return moviesOffered;
}

bool ovIsOpenableImageFile(const char* path) {
    if (openableTest != nullptr) return openableTest(path);
    return ovIsReadablePictureFile(path);
}

void chooseImageFile(std::string& result, const char* label, const char* currentPath, ovPicture** picture) {
    result = currentPath != nullptr ? currentPath : "";
    const std::string prompt = labelWithName(label, currentPath);
    // The count passed below is 1 without movies, so the image kind must stay first.
    const int kinds[2] = {kImageKind, kMovieKind};
    ovFileSpec chosen;
    if (!chosen.chooseOpenFile(moviesOffered ? 2 : 1, kinds, prompt.c_str(), "Select An Image")) return;
    result = chosen.path();
    if (picture == nullptr || *picture == nullptr) return;
    try {
        // The new picture is made before the old one is deleted, so a thrown int leaves *picture
        // valid, though result already holds the chosen path.
        auto remade = ovPictureFromFile(chosen.path(), (*picture)->width(), (*picture)->height());
        delete *picture;
        *picture = remade.release();
    } catch (int) {
        // An unreadable file keeps the old picture; the caller checks the path and tells the user.
    }
}
