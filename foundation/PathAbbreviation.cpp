// splitPathComponents and abbreviatePath: a path taken apart and shortened for display.
#include "foundation/PathAbbreviation.h"

#include <cstring>

namespace {

constexpr char kElision[] = ".../";
constexpr int kElisionLength = sizeof kElision - 1;

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The last `room` bytes of the text or fewer, starting on a whole UTF-8 character.
const char* tailThatFits(const char* text, int length, int room) {
    const char* start = text + (length > room ? length - room : 0);
    while (start < text + length && continuesCharacter(*start)) ++start;
    return start;
}

} // namespace

DynArray<AString> splitPathComponents(const char* path) {
    DynArray<AString> components;
    if (path == nullptr) return components;
    const char* start = path;
    for (const char* p = path;; ++p) {
        if (*p != '/' && *p != '\0') continue;
        if (p > start) {
            AString component;
            component.append(start, static_cast<int>(p - start));
            components.append(component);
        }
        if (*p == '\0') break;
        start = p + 1;
    }
    return components;
}

AString abbreviatePath(const char* path, int maxLength) {
    AString shown;
    if (path == nullptr) return shown;
    const int length = static_cast<int>(std::strlen(path));
    if (length <= maxLength) {
        shown.assignCString(path);
        return shown;
    }
    const int room = maxLength - kElisionLength;
    if (room < 1) return shown;
    const DynArray<AString> components = splitPathComponents(path);
    if (components.isEmpty()) return shown;
    // Components from the end while they fit, each with the '/' before it (the last one's is the elision's).
    int first = components.count() - 1;
    int used = components[first].length();
    while (first > 0 && used + 1 + components[first - 1].length() <= room) {
        --first;
        used += 1 + components[first].length();
    }
    shown.assignCString(kElision);
    const AString& last = components[components.count() - 1];
    if (used > room) {
        shown.appendCString(tailThatFits(last.cString(), last.length(), room));
        return shown;
    }
    for (int i = first; i < components.count(); ++i) {
        if (i > first) shown.appendByte('/');
        shown.appendCString(components[i].cString());
    }
    return shown;
}
