// FilePath: a file or folder name of at most 259 characters with '/' separators, kept by value inside records.
#include "foundation/FilePath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/FolderOperations.h"

namespace {

void copyCut(char* target, const char* text, int maxLength) {
    int n = 0;
    if (text)
        while (n < maxLength && text[n]) ++n;
    std::memmove(target, text ? text : "", static_cast<size_t>(n));
    target[n] = 0;
}

void toForwardSlashes(char* text) {
    for (char* p = text; *p; ++p)
        if (*p == '\\') *p = '/';
}

} // namespace

bool FilePath::exists() const {
    struct stat info;
    return !isEmpty() && ::stat(text_, &info) == 0;
}

FilePath& FilePath::setNormalized(const char* text) {
    copyCut(text_, text, maxLength);
    toForwardSlashes(text_);
    return *this;
}

void FilePath::assign(const char* text) {
    copyCut(text_, text, maxLength);
}

FilePath& FilePath::set(const char* text, bool hostPath) {
    return hostPath ? convertHostPath(text) : setNormalized(text);
}

FilePath& FilePath::convertHostPath(const char* text) {
    text_[0] = 0;
    if (!text || !text[0] || text[0] == ',') return *this;
    const int length = static_cast<int>(std::strlen(text));

    enum class Kind { Plain, Colon, Backslash } kind = Kind::Plain;
    for (int i = length - 1; i >= 0; --i) {
        if (text[i] == ':') {
            if (i > 1) kind = Kind::Colon;
            break;
        }
        if (text[i] == '\\') {
            kind = Kind::Backslash;
            break;
        }
    }

    // A trailing ",<int>,<int>" pair (a position stored after the name) is dropped.
    int end = length;
    bool suffix = false;
    for (int i = length - 1, commas = 0; i >= 0; --i) {
        if (text[i] != ',' || ++commas < 2) continue;
        int first, second;
        if (std::sscanf(text + i + 1, "%d,%d", &first, &second) == 2) {
            end = i;
            suffix = true;
        }
        break;
    }

    char converted[size];
    copyCut(converted, text, end < maxLength ? end : maxLength);
    for (char* p = converted; *p; ++p)
        if ((kind == Kind::Colon && *p == ':') || (kind == Kind::Backslash && *p == '\\')) *p = '/';
    if (kind == Kind::Colon && !suffix && converted[0] != '/') {
        char prefixed[size + 16];
        std::snprintf(prefixed, sizeof prefixed, "/Volumes/%s", converted);
        copyCut(text_, prefixed, maxLength);
    } else {
        copyCut(text_, converted, maxLength);
    }
    return *this;
}

char* FilePath::copyTo(char* buffer, int bufferSize) const {
    if (buffer && bufferSize > 0) copyCut(buffer, text_, bufferSize - 1);
    return buffer;
}

bool FilePath::equals(const char* text) const {
    return text && std::strcmp(text_, text) == 0;
}

char* FilePath::fileName(char* buffer, int bufferSize) const {
    if (!buffer || bufferSize < 1) return buffer;
    const char* slash = std::strrchr(text_, '/');
    copyCut(buffer, slash ? slash + 1 : text_, bufferSize - 1);
    return buffer;
}

int FilePath::stripLastComponent(bool keepSlash) {
    char* slash = std::strrchr(text_, '/');
    if (!slash) return -1;
    const int index = static_cast<int>(slash - text_);
    text_[keepSlash ? index + 1 : index] = 0;
    return index;
}

void FilePath::replaceFileName(const char* name) {
    if (!name) return;
    char* slash = std::strrchr(text_, '/');
    const int keep = slash ? static_cast<int>(slash - text_) + 1 : 0;
    copyCut(text_ + keep, name, maxLength - keep);
}

void FilePath::appendComponent(const char* text) {
    if (!text) return;
    char joined[2 * size];
    const int length = static_cast<int>(std::strlen(text_));
    std::memcpy(joined, text_, static_cast<size_t>(length));
    int n = length;
    if (length > 0 && text_[length - 1] != '/') joined[n++] = '/';
    // Whatever lies past the first maxLength characters is cut by the normalising setter anyway; keep the copy and its
    // NUL inside the joining buffer.
    copyCut(joined + n, text, static_cast<int>(sizeof joined) - 1 - n);
    setNormalized(joined);
}

bool FilePath::joinTo(FilePath& target, const char* text) const {
    target = *this;
    target.appendComponent(text);
    return true;
}

void FilePath::parentDirectory(FilePath& target) const {
    FilePath parent = *this;
    parent.stripLastComponent(false);
    target.setNormalized(parent.text_);
}

bool FilePath::createDirectory(const char* name) const {
    char folder[2 * size];
    if (name)
        std::snprintf(folder, sizeof folder, "%s/%s", text_, name);
    else
        copyCut(folder, text_, maxLength);
    if (std::strlen(folder) > static_cast<size_t>(maxLength) || !folder[0]) return false;
    return ::mkdir(folder, 0777) == 0;
}

int FilePath::moveTo(char* target) const {
    if (!target) return -1;
    copyCut(target, target, maxLength);
    toForwardSlashes(target);
    // Never replace what stands at the target, as a move onto an existing name fails on every host.
    if (::renameat2(AT_FDCWD, text_, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    struct stat info;
    if (::lstat(target, &info) == 0) return -1;
    return ::rename(text_, target) == 0 ? 0 : -1;
}

bool FilePath::hasMovExtension() const {
    const size_t length = std::strlen(text_);
    return length >= 4 && std::strcmp(text_ + length - 4, ".mov") == 0;
}

int FilePath::deleteFileOrTree() const {
    struct stat info;
    if (isEmpty() || ::lstat(text_, &info) != 0) return 0;
    if (!S_ISDIR(info.st_mode)) {
        ::unlink(text_);
        return 0;
    }
    deleteFolderContents(text_);
    ::rmdir(text_);
    return 0;
}
