// The group table of a parsed OBJ file.
#include "exchange/ObjFileData.h"

int ObjFileData::groupNamed(const char* name, size_t length) {
    const auto [entry, added] = groupIndex.try_emplace(std::string(name, length), groupNames.count());
    if (added) {
        AString text;
        text.append(name, static_cast<int>(length));
        groupNames.append(text);
    }
    return entry->second;
}
