#pragma once

// The smaller operations on the product's library folders: making it, moving it to the trash, and installing one
// support file into the user's folders.

// Creates the documents root and the product library folder when missing; true when the folder stands.
bool createLibraryFolder(const char* product);
// Moves the product library folder into the trash, from where the user can restore it; false when there is no
// such folder or no trash takes it (the folder then stays as it was).
bool recycleLibraryFolder(const char* product);

// Where installSupportFile puts its copy.
enum class SupportFileHome { UserData, ProductLibrary };

// Copies the support file of that name into the user data folder or the product library folder unless a file
// of that name is there already. The name is one file name: a name with a '/' or that is "." or ".." is refused.
// True when the file is in place afterwards.
bool installSupportFile(const char* product, const char* name, SupportFileHome home);
