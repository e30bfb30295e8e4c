// Where the swatch libraries keep their files.
#include "document/SwatchFiles.h"

#include "document/VersionLine.h"
#include "foundation/LibraryFolders.h"
#include "foundation/NameCleaning.h"

#include <cstdio>
#include <cstring>

namespace {

struct SwatchKindFiles {
    const char* folder;
    const char* extension;
};

constexpr SwatchKindFiles kKinds[] = {
    {"Material Swatches", ".ovm"},
    {"Object Style Swatches", ".ovs"},
    {"Light Swatches", ".ovl"},
    {"Lighting Style Swatches", ".ovi"},
};

const SwatchKindFiles* kindFiles(int kind) {
    return kind >= kSwatchMaterial && kind <= kSwatchLightingStyle ? &kKinds[kind - kSwatchMaterial] : nullptr;
}

// A name the cleaning leaves as it is cannot step out of the kind's folder.
bool isLegalFileName(const char* name) {
    char cleaned[256];
    if (name == nullptr || name[0] == '\0' || std::strlen(name) >= sizeof cleaned) return false;
    std::strcpy(cleaned, name);
    sanitizeObjectName(cleaned);
    return std::strcmp(cleaned, name) == 0;
}

} // namespace

const char* swatchFolderName(int kind) {
    const SwatchKindFiles* files = kindFiles(kind);
    return files != nullptr ? files->folder : nullptr;
}

const char* swatchExtension(int kind) {
    const SwatchKindFiles* files = kindFiles(kind);
    return files != nullptr ? files->extension : nullptr;
}

FilePath& swatchFilePath(FilePath& out, int kind, const char* name) {
    out.assign("");
    const SwatchKindFiles* files = kindFiles(kind);
    if (files == nullptr || !isLegalFileName(name)) return out;
    FilePath root;
    documentsLibraryPath(root, kRunningProductName, kSwatchRootFolder, false);
    if (root.isEmpty()) return out;
    char fileName[300];
    std::snprintf(fileName, sizeof fileName, "%s%s", name, files->extension);
    root.appendComponent(files->folder);
    root.appendComponent(fileName);
    out = root;
    return out;
}

bool swatchFileExists(int kind, const char* name) {
    FilePath path;
    if (swatchFilePath(path, kind, name).isEmpty()) return false;
    FILE* file = std::fopen(path.text(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}
