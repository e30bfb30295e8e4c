// AboutBox: the effect's about text and its own file name.
#include "plugin/effect/AboutBox.h"

#include "app/ModuleVersion.h"
#include "plugin/effect/KinemoraPlug.h"
#include "platform/sys/ModuleFile.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The longest head of `text` that fits `size` bytes with its NUL and ends at a character boundary: a UTF-8
// continuation byte is never the first one left out.
size_t fittingLength(const std::string& text, size_t size) {
    if (size == 0) return 0;
    // One byte is held back for the NUL. With size 5 and "abc" followed by a two-byte character,
    // length starts at 4, the byte there is a continuation byte, and the loop steps back to 3,
    // leaving "abc".
    size_t length = std::min(text.size(), size - 1);
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

void copyBounded(char* out, size_t size, const std::string& text) {
    if (out == nullptr || size == 0) return;
    const size_t length = fittingLength(text, size);
    std::memcpy(out, text.data(), length);
    out[length] = 0;
}

} // namespace

void pluginFileName(char* out, size_t size) {
    std::string path;
    // The function's own address makes the lookup find the library this code was loaded from, not
    // the host's executable. A failed lookup ends as an empty string in `out`.
    if (!moduleFileName(moduleContaining(reinterpret_cast<const void*>(&pluginFileName)), path)) path.clear();
    const size_t slash = path.rfind('/');
    // A path without a slash is already the bare name. The cap holds even when the caller's buffer
    // is larger.
    copyBounded(out, std::min(size, kPluginFileNameSize), slash == std::string::npos ? path : path.substr(slash + 1));
}

void writeAboutText(char* field, size_t fieldSize, const char* fileName) {
    int major = 0, minor = 0, build = 0;
    moduleVersion(major, minor, build);
    char version[48];
    std::snprintf(version, sizeof version, "%d.%d.%d", major, minor, build);
    std::string text = std::string(productName()) + ", v" + version;
    text += "\r3D titles and logos for the compositing host.";
    text += "\rExtruded, bevelled type and art, lit through the composition's camera.";
    text += "\rRendered with OpenGL or in software.";
    text += "\rFree software for Linux.";
    // A null name becomes an empty string, since appending a null pointer to a std::string is
    // undefined. Being last, the name is the first thing a short field cuts off.
    text += std::string(" \r\rPlug-in Name: ") + (fileName != nullptr ? fileName : "") + " ";
    copyBounded(field, fieldSize, text);
}

int showAboutBox(hostsdk::HostReply* outData) {
    if (outData == nullptr) return 0;
    char fileName[kPluginFileNameSize];
    pluginFileName(fileName, sizeof fileName);
    writeAboutText(outData->returnMessage, sizeof outData->returnMessage, fileName);
    return 0;
}
