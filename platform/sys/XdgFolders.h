#pragma once

#include <string>

// The user's special folders, by the XDG conventions. The numbers are those of the shell's folder ids, which the
// calling code names.
constexpr int CSIDL_PERSONAL = 0x0005; // the user's documents
constexpr int CSIDL_APPDATA = 0x001a;  // per-user application configuration

// The folder's path without a trailing '/': application data is $XDG_CONFIG_HOME (else $HOME/.config); documents
// are XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (else $HOME/Documents). Nothing is created. False
// for an unknown id or when neither the variable nor HOME gives an absolute path.
bool specialFolderPath(int csidl, std::string& out);

// $XDG_DATA_HOME, else $HOME/.local/share; false when no absolute path can be had.
bool userDataHome(std::string& out);
