#pragma once

// Deleting and listing folders. None of these follows a symbolic link: a link inside a folder is removed as a
// link, never entered, so a delete stays within its folder.

// Deletes a file or folder tree: into the trash (restorable) unless `permanent` is set; true on success.
bool moveToRecycleBin(const char* path, bool permanent);
// Deletes everything inside the folder, recursively; the folder itself stays. A folder that cannot be listed
// is left untouched.
void deleteFolderContents(const char* folder);
// The path of the folder's n-th entry (1-based, in listing order, "." and ".." included) as a new 260-byte
// text the caller frees with delete[]; null when the folder cannot be listed or has fewer entries. `found` is
// set when the folder could be listed at all.
char* directoryEntryPath(const char* folder, int n, bool* found);
// Moves a folder to the trash; true on success.
bool recycleFolder(const char* folder);
