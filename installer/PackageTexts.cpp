// PackageTexts: the first lines of the package's texts and the checks on them.
#include "installer/PackageTexts.h"

#include <cctype>
#include <cstdio>
#include <strings.h>

namespace {

constexpr size_t kFirstLineLimit = 1023;
constexpr size_t kFolderNameLimit = 255;

bool isControlByte(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

} // namespace

bool readFirstLine(const char* path, std::string& line) {
    line.clear();
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    int c = 0;
    while (line.size() < kFirstLineLimit && (c = std::fgetc(file)) != EOF && c != '\r' && c != '\n')
        line += static_cast<char>(c);
    std::fclose(file);
    return true;
}

bool isAcceptableProductName(const std::string& name) {
    if (name.empty()) return true;
    if (name.size() > kFolderNameLimit || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || isControlByte(static_cast<unsigned char>(c))) return false;
    return true;
}

bool isWebAddress(const std::string& address) {
    for (const char* scheme : {"http://", "https://"}) {
        const size_t length = std::char_traits<char>::length(scheme);
        if (address.size() > length && strncasecmp(address.c_str(), scheme, length) == 0) {
            for (const char c : address)
                if (isControlByte(static_cast<unsigned char>(c)) || c == ' ') return false;
            return true;
        }
    }
    return false;
}
