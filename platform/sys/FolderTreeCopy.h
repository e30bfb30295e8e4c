#pragma once

#include <string>
#include <vector>

// What a folder-tree copy did: how many files it copied and the source paths of every entry it could not copy.
struct FolderCopyReport {
    int filesCopied = 0;
    std::vector<std::string> failures;
};

// Copies the files of a folder tree into the target folder (created when missing), file by file, every sub-folder
// after it; a file already in the target is replaced only once its copy is complete. Names are taken as the
// listing gives them, whatever bytes they hold. A link to a file is copied as the file it names; a link to a
// folder is not entered, so links cannot lead the copy out of the tree or round in a loop; a target inside the
// source is never copied into itself. True when every entry was copied; the report names the others.
// What a copy leaves out: with skipDotEntries, every file and folder whose name begins with '.' (the hidden
// entries of a package, never part of what it installs).
struct FolderCopyOptions {
    bool skipDotEntries = false;
};
bool copyFolderTree(const std::string& source, const std::string& target, FolderCopyReport& report,
                    const FolderCopyOptions& options = {});
