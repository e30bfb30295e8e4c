// DesktopFiles: the association files written only when stale, and the desktop's databases refreshed.
#include "platform/sys/DesktopFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/sys/ReplacingSave.h"
#include "platform/sys/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// A file that is missing or can't be opened counts as different, so the caller goes on to write
// it. Binary mode makes the comparison byte for byte.
bool hasContent(const std::string& path, const std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str() == content;
}

} // namespace

int writeDesktopFileWhenStale(const std::string& path, const std::string& content) {
    if (hasContent(path, content)) return 0;
    std::error_code error;
    // The error_code overload reports a file system failure through its argument instead of
    // throwing; the result is not examined here.
    fs::create_directories(fs::path(path).parent_path(), error);
    const std::string target = resolveSaveTarget(path.c_str());
    if (target.empty()) return -1;
    std::string temporary;
    const int fd = createSaveTemporary(target, &temporary);
    if (fd < 0) return -1;
    const char* data = content.data();
    std::size_t left = content.size();
    // write may take fewer bytes than it was given, so the loop moves on by what was really
    // written. Empty content skips the loop and still goes through finishSave as an empty file.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return -1;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ::close(fd);
    return finishSave(temporary, target) == 0 ? 1 : -1;
}

bool refreshDesktopDatabases(const std::string& dataHome) {
    // Each result gets its own variable so that a failure of the first tool does not keep the
    // second from running, as joining the two calls with && would.
    const bool mime = runProgramAndWait({"update-mime-database", dataHome + "/mime"}) == 0;
    const bool desktop = runProgramAndWait({"update-desktop-database", dataHome + "/applications"}) == 0;
    return mime && desktop;
}
