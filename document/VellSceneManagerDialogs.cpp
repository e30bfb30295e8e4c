// What the scene manager does around dialogs: the missing-picture dialog's thumbnail and the preferences
// dialog, which the host runs.
#include "document/VellSceneManager.h"
#include "render/image/ImageBuffer.h"
#include "shading/ImageFile.h"
#include "toolkit/ovPicture.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr const char* kPreferencesTitle = "User Preferences";
constexpr int kPreferencesWidth = 370;
constexpr int kPreferencesHeightStandalone = 575;
constexpr int kPreferencesHeightInHost = 580;
constexpr int kPictureBits = 24;

bool opensAsRegularFile(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    struct stat info {};
    const bool regular = ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    std::fclose(file);
    return regular;
}

// The picture resampled to the size, or a blank picture of that size when it cannot be decoded.
std::unique_ptr<ovPicture> thumbnailOf(const char* path, int width, int height) {
    const ImageBuffer picture(path, false);
    if (picture.width() > 0 && picture.height() > 0) {
        ImageBuffer small(width, height, ImageBuffer::kFloat);
        picture.resampleInto(small);
        if (ovPicture* made = small.toPicture(nullptr, nullptr, false, 0, 0)) return std::unique_ptr<ovPicture>(made);
    }
    return std::make_unique<ovPicture>(width, height, kPictureBits);
}

} // namespace

bool VellSceneManager::loadMapThumbnail(const char* path, std::string& outPath,
                                        std::unique_ptr<ovPicture>& outThumbnail) {
    if (path == nullptr || path[0] == '\0' || !opensAsRegularFile(path)) return false;
    outPath = path;
    outThumbnail = thumbnailOf(path, ImageFile::kThumbnailWidth, ImageFile::kThumbnailHeight);
    return true;
}

void VellSceneManager::openPreferencesDialog() {
    const int height = host_->standalone() ? kPreferencesHeightStandalone : kPreferencesHeightInHost;
    host_->runPreferencesDialog(kPreferencesTitle, kPreferencesWidth, height);
    if (panelHooks_.refreshPanel) panelHooks_.refreshPanel(kPanel3DPreview, true);
}
