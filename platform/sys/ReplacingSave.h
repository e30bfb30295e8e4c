#pragma once

#include <string>

// The steps of a save that replaces a file whole, shared by every saver (keyword files, text outputs, movies):
// the new content goes to a temporary file beside the file it replaces and is renamed over it once complete and
// on disk, so a failed save or a crash leaves the old file whole.

// The file a save to `path` replaces: where a symbolic link points (followed link by link, also when the file it
// names does not exist yet, as opening the link for writing would), or the path itself. Empty when the save is
// refused: a link in a world-writable sticky folder (such as /tmp) that neither the saving user nor the folder's
// owner owns, which another user may have planted, or a chain of links that does not end.
std::string resolveSaveTarget(const char* path);

// Creates the empty temporary file beside `target` (in the same folder, so the rename stays on one file system)
// with the permissions the finished file gets: those of the file it replaces, or those a new file gets under
// the umask. The replaced file's owner and group are kept where the user may give them. Answers the open
// descriptor for writing and stores the name, or -1.
int createSaveTemporary(const std::string& target, std::string* temporary);

// A save killed half-way leaves its temporary file (as large as the project) beside the target: this removes those
// of `target` made by the calling user whose process is gone, as every save does first and the program does at
// start for its recent projects. Files of a running process, of another user, or that are not regular files are
// left alone.
void removeStaleSaveTemporaries(const std::string& target);

// Flushes the finished temporary file to disk, renames it over `target` and flushes the folder, so that once this
// answers 0 the new content survives a crash. On -1 before the rename the temporary file is removed and the
// target is as it was.
int finishSave(const std::string& temporary, const std::string& target);
