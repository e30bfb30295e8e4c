#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

// A folder of the run's own in the temporary folder (kinemora-fuzz-<name>-XXXXXX), removed with all it holds
// when the fuzzer ends, as libFuzzer does through exit() once its time or its runs are used up. Aborts when the
// folder cannot be made.
inline std::string makeFuzzScratchFolder(const char* name) {
    std::string folder = std::string("/tmp/kinemora-fuzz-") + name + "-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    // Made before the handler is registered, so it is still there when the handler runs.
    static std::vector<std::string> made;
    if (made.empty())
        std::atexit([] {
            for (const std::string& path : made) {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        });
    made.push_back(folder);
    return folder;
}
