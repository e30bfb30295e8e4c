// VellObjectManager: the object statistics command, which shows the report of the first selected object in the
// text file viewer through a private scratch file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/ObjectStatsReport.h"
#include "app/VellObjectManager.h"
#include "app/VellTextFileViewer.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovRect.h"

namespace {

constexpr int kViewerWidth = 600;
constexpr int kViewerHeight = 1000;
constexpr char kViewerTitle[] = "Object Stats";
constexpr char kScratchName[] = "/kinemora-stats-XXXXXX";

// A file only this user can read, made under a name no one else can have taken (mkstemp), and removed
// again, alone, when the object goes.
class ScratchFile {
public:
    ScratchFile() {
        const char* folder = std::getenv("TMPDIR");
        path_ = std::string(folder != nullptr && folder[0] != 0 ? folder : "/tmp") + kScratchName;
        descriptor_ = mkstemp(path_.data());
        if (descriptor_ < 0) path_.clear();
    }
    ~ScratchFile() {
        if (descriptor_ >= 0) close(descriptor_);
        if (!path_.empty()) unlink(path_.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Writes the text and closes the file; false when the file could not be made or written whole.
    bool write(const std::string& text) {
        if (descriptor_ < 0) return false;
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(descriptor_, text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        const bool closed = close(descriptor_) == 0;
        descriptor_ = -1;
        return closed && done == text.size();
    }
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
    int descriptor_ = -1;
};

} // namespace

int VellObjectManager::showObjectStats() {
    SelectionCursor walk;
    Object* object = nextSelectedObject(walk);
    if (object == nullptr) return kDone;
    const std::string report = objectStatsReport(object);
    ScratchFile scratch;
    // Without a scratch file there is nothing to show, and nothing is said.
    if (!scratch.write(report)) return kDone;
    VellTextFileViewer viewer(ovRect(0, 0, kViewerWidth, kViewerHeight), nullptr, kViewerTitle, scratch.path());
    viewer.show();
    ovRunModalLoop(&viewer);
    return kDone;
}
