// VellObjectManager: the object statistics command, which shows the report of the first selected object in the
// text file viewer through a private scratch file.
#include <string>

#include "app/ObjectStatsReport.h"
#include "app/VellObjectManager.h"
#include "app/VellTextFileViewer.h"
#include "foundation/PrivateScratchFile.h"
#include "toolkit/ovRect.h"

namespace {

constexpr int kViewerWidth = 600;
constexpr int kViewerHeight = 1000;
constexpr char kViewerTitle[] = "Object Stats";
constexpr char kScratchPrefix[] = "kinemora-stats-";

} // namespace

int VellObjectManager::showObjectStats() {
    SelectionCursor walk;
    Object* object = nextSelectedObject(walk);
    if (object == nullptr) return kDone;
    const std::string report = objectStatsReport(object);
    PrivateScratchFile scratch(kScratchPrefix);
    // Without a scratch file there is nothing to show, and nothing is said.
    if (!scratch.write(report)) return kDone;
    showTextFileModally(ovRect(0, 0, kViewerWidth, kViewerHeight), kViewerTitle, scratch.path());
    return kDone;
}
