#pragma once
// The one folder a benchmark program writes its files into: made on first use in the temporary folder and
// removed with all it holds when the program ends, so that runs leave nothing behind.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchscratch {

class ScratchFolder {
public:
    ScratchFolder() {
        const char* parent = std::getenv("TMPDIR");
        std::string pattern = std::string(parent != nullptr && *parent ? parent : "/tmp") + "/kinemora-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The program's scratch folder.
inline const std::string& folder() {
    static const ScratchFolder scratch;
    return scratch.path();
}

// A path for a file named name in the program's scratch folder.
inline std::string path(const std::string& name) {
    return folder() + "/" + name;
}

} // namespace benchscratch
