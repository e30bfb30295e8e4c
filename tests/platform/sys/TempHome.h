/*
 * Points HOME at a new folder so that code which finds its files through the environment works
 * there and not in the user's own home. The environment belongs to the whole process and is not
 * put back at the end, so use one object at a time.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh HOME under the system's temporary folder, with the XDG variables cleared, removed again at the end.
class TempHome {
public:
    TempHome() {
        char pattern[] = "/tmp/kinemora-home-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made != nullptr ? made : "";
        setenv("HOME", path_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    ~TempHome() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

    static void writeFile(const std::string& path, const std::string& text) {
        // Opening a file for writing does not create its folders.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};
