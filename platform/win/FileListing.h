// What the file dialogs show and how they read what the user types: the entries of a folder,
// sorted and filtered, and typed paths taken relative to the folder shown.
#pragma once

#include <string>
#include <vector>

namespace kinemora::win {

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

// One row of a dialog's type filter: its text and its patterns ("*.ai;*.eps").
struct FileFilter {
    std::string text;
    std::string patterns;
};

// The rows of a filter list of NUL-separated pairs ending in an empty text ("Text\0*.x\0\0").
std::vector<FileFilter> parseFilterList(const char* list);

// Whether a file name matches one of the ';'-separated patterns ('*' and '?', case ignored).
bool matchesPatterns(const std::string& name, const std::string& patterns);

// The entries of a folder: ".." first (unless at the root), then the folders, then (unless
// foldersOnly) the files that match the patterns, each group sorted by name, case ignored,
// descending when asked. Names beginning with '.' are hidden. Unreadable folders list nothing.
std::vector<FolderEntry> listFolder(const std::string& folder, const std::string& patterns, bool foldersOnly,
                                    bool descending = false);

// A typed path as the user means it: absolute when it begins with '/', under the home folder
// when it begins with "~/", else relative to the folder shown; "." and ".." resolved, repeated
// and trailing '/' removed.
std::string resolveTypedPath(const std::string& shownFolder, const std::string& typed);

bool isFolder(const std::string& path);
bool isFile(const std::string& path);
// The folder part and the name part of a path ("/a/b.txt" -> "/a", "b.txt"; "/x" -> "/", "x").
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

} // namespace kinemora::win
