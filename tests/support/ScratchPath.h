#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh file in the temporary folder, named stem-XXXXXX plus the suffix (an extension tells ImageMagick's
// import what to write), removed at the end of the scope. Test runs side by side on one machine share the
// folder, so no two of them get the same name and none leaves its files behind.
class ScratchPath {
public:
    ScratchPath(const std::string& stem, const std::string& suffix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX" + suffix)).string();
        const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
        if (fd >= 0) ::close(fd);
        path_ = pattern;
    }
    ~ScratchPath() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchPath(const ScratchPath&) = delete;
    ScratchPath& operator=(const ScratchPath&) = delete;

    const std::string& str() const { return path_; }
    const char* c_str() const { return path_.c_str(); }

private:
    std::string path_;
};
