// VellRenderPanel: the render queue's rows, filled from the "Batch Render List" file.
#include "panels/VellRenderPanel.h"

#include "document/VellSceneManager.h"
#include "document/VersionLine.h"
#include "foundation/FilePath.h"
#include "foundation/LibraryFolders.h"
#include "render/RenderItemUnit.h"

namespace {

constexpr const char* kEntryClass = "RenderItemUnit";

std::string fileNameOf(const FilePath& path) {
    const std::string text = path.text();
    const std::size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

} // namespace

VellRenderPanel::VellRenderPanel(const ovRect& bounds, ovWindow* parent, const char* title)
    : VellPanelStandIn(bounds, parent, title, "VellRenderPanel") {}

VellRenderPanel::~VellRenderPanel() = default;

void VellRenderPanel::addItemRow(RenderItemUnit* item) {
    if (item == nullptr) return;
    // The entry just read is handed over by its own end; any other entry comes as the caller's to give.
    std::unique_ptr<RenderItemUnit> owned(reading_.get() == item ? reading_.release() : item);
    rows_.push_back(Row{fileNameOf(item->ProjectPath), std::move(owned)});
}

std::string VellRenderPanel::rowName(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].name : std::string();
}

RenderItemUnit* VellRenderPanel::rowItem(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].item.get() : nullptr;
}

CommandEnabler* VellRenderPanel::openEntry(void* owner) {
    auto* panel = static_cast<VellRenderPanel*>(owner);
    panel->reading_ = std::make_unique<RenderItemUnit>();
    panel->reading_->setFinished([panel](RenderItemUnit* entry) { panel->addItemRow(entry); });
    return panel->reading_.get();
}

int VellRenderPanel::readRenderList(VellSceneManager& manager, const char* path) {
    rows_.clear();
    ProjectBlockHook hook;
    hook.className = kEntryClass;
    hook.open = openEntry;
    hook.owner = this;
    manager.registerBlockHook(hook);
    VellSceneManager::ReadOptions options;
    const int result = manager.readSceneFile(path, options);
    // The hook names this panel: it goes with the read, so no later project read reaches a closed panel.
    manager.registerBlockHook(ProjectBlockHook{kEntryClass, nullptr, nullptr, nullptr, false});
    reading_.reset();
    return result;
}

std::string VellRenderPanel::renderListPath() {
    FilePath path;
    userDataFolder(path, productFileName(kRunningProductName, kListSuffix).cString());
    return path.text();
}
