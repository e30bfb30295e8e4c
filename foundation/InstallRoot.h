#pragma once

#include <string>

// The one prefix under which the installer places what Windows keeps in its fixed folders. Every Windows folder
// the installer knows maps to a folder of the root:
//
//   C:/Program Files                      ROOT/Program Files
//   C:/Program Files (x86)                ROOT/Program Files (x86)
//   the system folder (System32)          ROOT/lib
//   the 32-bit system folder (SysWOW64)   ROOT/lib32
//   common application data               ROOT/ProgramData
//   the desktop, the programs menu        ROOT/Desktop, ROOT/Start Menu/Programs
//   HKEY_LOCAL_MACHINE                    ROOT/etc/Registry (the registry stand-in's keyword text)
//
// The root is a value the installer passes along, never process state, so that two roots can be worked on side
// by side (the tests do).
class InstallRoot {
public:
    // The root's own folder; a trailing '/' is dropped (but "/" stays "/").
    explicit InstallRoot(std::string folder);

    const std::string& folder() const { return folder_; }
    std::string programFiles(bool x86) const;
    std::string systemFolder() const;
    std::string system32BitFolder() const;
    std::string commonAppData() const;
    std::string desktop() const;
    std::string programsMenu() const;
    std::string registryFile() const;

    // A Windows path as a stored value names it ("C:\Program Files (x86)\Adobe\..."), as the path under the
    // root: the drive's known folders map as above, any other drive path keeps its folders below the root
    // ("D:/PS" becomes ROOT/D/PS). '\' turns into '/'. A path that is not a drive path is taken as it is; one
    // with a ".." component gives the empty text, as it could lead out of the root.
    std::string mapWindowsPath(const std::string& windowsPath) const;

private:
    std::string under(const char* name) const;

    std::string folder_;
};
