#pragma once

#include <string>

// The program's own files of the desktop's file associations (MIME type packages, the .desktop entry and the
// icons under the user's data folder). A file is written only when it is missing or its content differs, and
// always whole through a replacing save, so that a second start rewrites nothing and a failed write leaves the
// old file. Answers 1 when the file was written, 0 when it was already up to date, -1 when it could not be
// written (its folders are made as needed).
int writeDesktopFileWhenStale(const std::string& path, const std::string& content);

// Tells the desktop that the user's MIME packages or .desktop entries changed: update-mime-database on
// <dataHome>/mime and update-desktop-database on <dataHome>/applications. A missing tool is skipped; answers
// whether both ran and succeeded.
bool refreshDesktopDatabases(const std::string& dataHome);
