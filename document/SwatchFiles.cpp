// Where the swatch libraries keep their files, and their index files.
#include "document/SwatchFiles.h"

#include "document/VersionLine.h"
#include "foundation/AString.h"
#include "foundation/FileReplacement.h"
#include "foundation/LibraryFolders.h"
#include "foundation/NameCleaning.h"
#include "platform/sys/XdgFolders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <set>

namespace {

// Maps a swatch kind to its folder, extension and index file, builds paths from them, lists a
// library's names and rewrites files only when their bytes differ. The path functions look the
// kind up in one table and answer with an empty path when a step fails, so callers test for empty.
// Listing merges two sources, the index file for the order and the folder itself for files the
// index lacks. Names pass isLegalSwatchFileName before they become part of a swatch path or a
// listing.
struct SwatchKindFiles {
    const char* folder;
    const char* extension;
    const char* index;
};

// Rows follow the SwatchKind values, which start at 1: kSwatchLight is 3 and takes kKinds[2].
// Reordering either side alone would send swatches to another kind's folder.
constexpr SwatchKindFiles kKinds[] = {
    {"Material Swatches", ".ovm", "_Material Swatches.idx"},
    {"Object Style Swatches", ".ovs", "_Object Style Swatches.idx"},
    {"Light Swatches", ".ovl", "_Light Swatches.idx"},
    {"Lighting Style Swatches", ".ovi", "_Lighting Style Swatches.idx"},
};

// The range test comes before the subtraction is used as an index; callers must handle the null
// for an unknown kind.
const SwatchKindFiles* kindFiles(int kind) {
    return kind >= kSwatchMaterial && kind <= kSwatchLightingStyle ? &kKinds[kind - kSwatchMaterial] : nullptr;
}

// Works from the top down, since mkdir makes one level at a time: "/a/b/c" makes "/a", "/a/b" and
// then "/a/b/c". The search starts at 1 to pass over the leading slash. Results are ignored
// because a level that already exists also fails; the caller learns of a real failure when it
// opens a file there.
void createFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    mkdir(path.c_str(), 0700);
}

// <library root>/Orvalis Swatches/<kind folder>, or empty.
std::string kindFolder(const SwatchKindFiles& files) {
    const std::string root = libraryRootPath();
    // Without this test the path would start at "/" and point into the root of the file system.
    if (root.empty()) return root;
    return root + "/" + kSwatchRootFolder + "/" + files.folder;
}

} // namespace

std::string libraryRootPath() {
    std::string data;
    if (!userDataHome(data)) return std::string();
    AString product;
    versionedFolderName(kRunningProductName, product, true);
    return data + "/Orvalis/" + product.cString();
}

void createFolderPath(const std::string& path) {
    createFolders(path);
}

const char* swatchFolderName(int kind) {
    const SwatchKindFiles* files = kindFiles(kind);
    return files != nullptr ? files->folder : nullptr;
}

const char* swatchExtension(int kind) {
    const SwatchKindFiles* files = kindFiles(kind);
    return files != nullptr ? files->extension : nullptr;
}

const char* swatchIndexName(int kind) {
    const SwatchKindFiles* files = kindFiles(kind);
    return files != nullptr ? files->index : nullptr;
}

bool isLegalSwatchFileName(const char* name) {
    char cleaned[256];
    // The length is tested before the copy: 255 characters and the terminator just fill the
    // buffer.
    if (name == nullptr || name[0] == '\0' || std::strlen(name) >= sizeof cleaned) return false;
    std::strcpy(cleaned, name);
    sanitizeObjectName(cleaned);
    // A name the cleaning would alter is refused, not repaired, so two different names never end
    // up on one file.
    return std::strcmp(cleaned, name) == 0;
}

FilePath& swatchKindFolder(FilePath& out, int kind, bool create) {
    // Emptied first, so each early return below leaves an empty path.
    out.assign("");
    const SwatchKindFiles* files = kindFiles(kind);
    if (files == nullptr) return out;
    const std::string folder = kindFolder(*files);
    // Refused before anything is created, so no folders are made for a path that FilePath could
    // not hold.
    if (folder.empty() || folder.size() > static_cast<size_t>(FilePath::maxLength)) return out;
    if (create) createFolders(folder);
    out.assign(folder.c_str());
    return out;
}

FilePath& swatchFilePath(FilePath& out, int kind, const char* name) {
    out.assign("");
    const SwatchKindFiles* files = kindFiles(kind);
    if (files == nullptr || !isLegalSwatchFileName(name)) return out;
    FilePath folder;
    if (swatchKindFolder(folder, kind, false).isEmpty()) return out;
    // Holds the longest case: 255 characters of name, 4 of extension and the terminator.
    char fileName[300];
    std::snprintf(fileName, sizeof fileName, "%s%s", name, files->extension);
    folder.appendComponent(fileName);
    out = folder;
    return out;
}

FilePath& swatchIndexPath(FilePath& out, int kind) {
    out.assign("");
    const SwatchKindFiles* files = kindFiles(kind);
    if (files == nullptr) return out;
    FilePath folder;
    if (swatchKindFolder(folder, kind, false).isEmpty()) return out;
    folder.appendComponent(files->index);
    out = folder;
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

void readLibraryIndex(int kind, std::vector<std::string>& names) {
    names.clear();
    const SwatchKindFiles* files = kindFiles(kind);
    FilePath folder;
    if (files == nullptr || swatchKindFolder(folder, kind, false).isEmpty()) return;
    readFolderIndex(folder.text(), files->index, files->extension, names);
}

// Fills names in two passes that share the set of names already listed, so a name appears once, at
// its first place. The index goes first because its order is the one to keep; a missing index
// simply leaves the listing to the folder.
void readFolderIndex(const char* folder, const char* indexName, const char* extension,
                     std::vector<std::string>& names) {
    names.clear();
    std::set<std::string> listed;
    const std::string index = std::string(folder) + "/" + indexName;
    if (FILE* file = std::fopen(index.c_str(), "rb")) {
        std::string line;
        for (int c = std::fgetc(file);; c = std::fgetc(file)) {
            // End of file also ends a line, so a last line without a newline still counts. A
            // "\r\n" pair ends a line twice, and the second, empty one is skipped.
            if (c == '\n' || c == '\r' || c == EOF) {
                // A NUL inside a line would hide the rest of it from the name check.
                const bool whole = line.find('\0') == std::string::npos;
                if (!line.empty() && whole && isLegalSwatchFileName(line.c_str()) && listed.insert(line).second)
                    names.push_back(line);
                line.clear();
                if (c == EOF) break;
            } else if (line.size() < static_cast<size_t>(kLongestIndexLine)) {
                // Characters past the limit are dropped, not carried over: a line of 300 is
                // checked as its first 255.
                line.push_back(static_cast<char>(c));
            }
        }
        std::fclose(file);
    }
    DIR* directory = opendir(folder);
    if (directory == nullptr) return;
    const size_t extensionLength = std::strlen(extension);
    while (const dirent* entry = readdir(directory)) {
        const char* name = entry->d_name;
        const size_t length = std::strlen(name);
        // A file called just ".ovm" has no name in front of the extension and is left out by these
        // tests.
        if (name[0] == '.' || std::strcmp(name, indexName) == 0 || length <= extensionLength) continue;
        if (std::strcmp(name + length - extensionLength, extension) != 0) continue;
        // "Red.ovm" has 7 characters, of which 4 are the extension, so "Red" is listed.
        std::string base(name, length - extensionLength);
        if (isLegalSwatchFileName(base.c_str()) && listed.insert(base).second) names.push_back(base);
    }
    closedir(directory);
}

int replaceFileIfChanged(const char* path, const std::string& bytes) {
    if (FILE* file = std::fopen(path, "rb")) {
        std::string present;
        char chunk[65536];
        size_t n = 0;
        bool longer = false;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            present.append(chunk, n);
            // One byte too many already proves a difference, so a much larger file is not read to
            // its end.
            if (present.size() > bytes.size()) {
                longer = true;
                break;
            }
        }
        std::fclose(file);
        if (!longer && present == bytes) return 0;
    }
    // Reached when the file is missing, unreadable or different. Even empty bytes create a file if
    // there was none.
    ReplacingStream stream;
    FILE* out = stream.open(path);
    if (out == nullptr) return -1;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) return -1;
    // The result of close is the answer, so a failure that shows only at the end is reported too.
    return stream.close();
}
