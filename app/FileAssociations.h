#pragma once

#include <string>

// The program's seven file types and their registration with the desktop, in its freedesktop form: one MIME
// type each in a shared-mime-info package, the program's .desktop entry naming them, and an icon per type, all
// under the user's data folder. Only the program's own files are written, only when missing or stale; the
// user's choices of default programs are never touched.
struct FileTypeEntry {
    const char* extension;
    const char* programId;
    int iconIndex;
    const char* mimeType;
    const char* comment;
};
inline constexpr int kFileTypeCount = 7;
extern const FileTypeEntry kFileTypes[kFileTypeCount];

// The icon name of a MIME type ("application/x-kinemora-project" -> "application-x-kinemora-project").
std::string mimeIconName(const char* mimeType);
// The files' contents, for the registration and its tests.
std::string mimePackageText();
std::string desktopEntryText(const std::string& modulePath);
std::string fileTypeIconText(const FileTypeEntry& type);

// Writes the type's icon under the data folder when missing or stale; answers whether it was written.
bool registerFileType(const std::string& dataHome, const FileTypeEntry& type);
// Registers all seven types for the program at modulePath: the MIME package, the .desktop entry, the icons,
// and, when one of them was written (or the MIME database lacks the types), the desktop's databases are
// refreshed. Answers how many files were written, -1 when one could not be.
int registerFileTypes(const std::string& modulePath, const std::string& dataHome);
