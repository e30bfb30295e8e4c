// ProductPlacement: the product folder in its location, the marker of our installs and their removal.
#include "installer/ProductPlacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/FileReplacement.h"
#include "platform/sys/Trash.h"

namespace {

bool isRealFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeLocation(const std::string& location) {
    std::error_code error;
    std::filesystem::create_directories(location, error);
    return !error || isRealFolder(location);
}

std::string resolved(const std::string& path) {
    char real[PATH_MAX];
    return realpath(path.c_str(), real) == nullptr ? std::string() : std::string(real);
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

} // namespace

bool placeProduct(const std::string& location, const std::string& productFolderName, bool intoLocationItself,
                  ProductPlacement& placement, std::string& problem) {
    placement = {};
    if (location.empty() || !makeLocation(location)) {
        problem = location;
        return false;
    }
    placement.location = resolved(location);
    if (placement.location.empty()) {
        problem = location;
        return false;
    }
    placement.target = placement.location;
    if (intoLocationItself || productFolderName.empty()) return true;
    placement.target = joined(placement.location, productFolderName);
    if (mkdir(placement.target.c_str(), 0755) != 0 && !(errno == EEXIST && isRealFolder(placement.target))) {
        problem = placement.target;
        return false;
    }
    placement.madeProductFolder = true;
    const std::string prefix = kMakerPrefix;
    if (productFolderName.size() > prefix.size() && productFolderName.compare(0, prefix.size(), prefix) == 0) {
        const std::string former = productFolderName.substr(prefix.size());
        if (former != "." && former != "..") placement.formerFolder = joined(placement.location, former);
    }
    return true;
}

bool bearsInstallMarker(const std::string& folder) {
    if (!isRealFolder(folder)) return false;
    struct stat info {};
    return lstat(joined(folder, kInstallMarkerName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool writeInstallMarker(const std::string& folder, const std::string& productName) {
    ReplacingStream out;
    FILE* stream = out.open(joined(folder, kInstallMarkerName).c_str());
    if (stream == nullptr) return false;
    std::fprintf(stream, "%s\n", productName.c_str());
    return out.close() == 0;
}

int trashMarkedFolder(const std::string& folder) {
    if (!bearsInstallMarker(folder)) return 0;
    return moveToTrash(folder.c_str()) ? 1 : -1;
}
