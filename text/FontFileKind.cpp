// FontFileKind: the part of a path from its last "." on; empty when there is none.
#include "text/FontFileKind.h"

#include <algorithm>
#include <cctype>

namespace orvalis {

namespace {
std::string lowerExtension(const std::string& path) {
    std::string extension = fileExtension(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}
} // namespace

std::string fileExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

bool isType1FontFile(const std::string& path) {
    std::string extension = lowerExtension(path);
    return extension == ".pfa" || extension == ".pfb";
}

bool isSfntFontFile(const std::string& path) {
    std::string extension = lowerExtension(path);
    return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

} // namespace orvalis
