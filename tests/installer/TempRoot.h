/*
 * Builds a private folder tree for one test and points HOME and the XDG variables into it, so that
 * the trash and settings found through them stay inside the tree. The constructor makes all
 * folders; path() and root() then address the install root, and scratch() the top of the tree,
 * where tests keep what must lie outside that root.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/InstallRoot.h"

// A fresh install root in the temporary folder, with a home of its own for the trash and the settings, removed
// at the end of the scope.
class TempRoot {
public:
    TempRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "installer-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
        folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        std::filesystem::create_directories(folder_ + "/root");
        std::filesystem::create_directories(folder_ + "/home/share");
        std::filesystem::create_directories(folder_ + "/home/config");
        // The last argument makes setenv replace a value already set, so each new TempRoot takes
        // over from the one before.
        setenv("HOME", (folder_ + "/home").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder_ + "/home/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ + "/home/config").c_str(), 1);
    }
    ~TempRoot() {
        std::error_code ignored;
        // With the error code, a failed removal does not throw out of the destructor, which would
        // end the program.
        std::filesystem::remove_all(folder_, ignored);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    std::string path(const std::string& below = "") const {
        return folder_ + "/root" + (below.empty() ? "" : "/" + below);
    }
    std::string scratch() const { return folder_; }
    std::string trash() const { return folder_ + "/home/share/Trash/files"; }
    InstallRoot root() const { return InstallRoot(path()); }

    void makeFolder(const std::string& below) const { std::filesystem::create_directories(path(below)); }
    static void writeFile(const std::string& file, const std::string& text) {
        // An ofstream does not create missing folders.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string readFile(const std::string& file) {
        // A missing file reads as an empty string, so comparing with expected text also covers its
        // existence.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string folder_;
};
