#pragma once

#include <string>
#include <vector>

// The shortcuts an install leaves on the desktop and in the programs menu, from the package's "shortcut.txt":
// one file name per line, relative to the product's application folder. Each becomes an internet shortcut
// (its file name + ".url", an INI file whose URL and IconFile name the file) and a desktop entry (file name +
// ".desktop") that starts it, both directly in the desktop and programs menu folders.

// The names a list holds: lines end at CR or LF and hold at most 255 bytes (a longer one is split there);
// empty lines and those beginning with '#' or a blank are skipped, and so are names that could point outside
// the application folder (absolute, with "..", '\' or control bytes).
std::vector<std::string> shortcutNames(const std::string& listText);

// Writes "[InternetShortcut]" with URL, IconIndex 0 and IconFile; nothing when the target cannot be opened for
// reading. The file is replaced only when complete.
bool writeInternetShortcut(const std::string& shortcutFile, const std::string& target);
// A freedesktop desktop entry that starts the target; nothing when the target cannot be opened for reading.
bool writeDesktopEntry(const std::string& entryFile, const std::string& name, const std::string& target);

// Every shortcut of the list file for the application folder, into each of the folders (made when missing).
// Answers how many shortcut files were written.
int createShortcutsFromList(const std::string& listFile, const std::string& applicationFolder,
                            const std::vector<std::string>& shortcutFolders);
