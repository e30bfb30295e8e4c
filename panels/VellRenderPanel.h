#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panels/VellPanelStandIn.h"
#include "panels/output/BatchRenderDriver.h"

class ovButton;
class RenderItemUnit;
class VellLayer;
class VellLayerList;
class VellSceneManager;

// What the render queue needs of the program around it. Every hook may stay empty: the queue then does without
// (no document path, closing the scene always allowed, nothing reopened).
struct RenderQueueContext {
    // The list file's reader root; the list is neither read nor written without it.
    VellSceneManager* scenes = nullptr;
    // The driver's own needs, for the items the queue renders.
    BatchRenderContext batch;
    // The list file; the user's data folder's "Batch Render List" when empty.
    std::string listPath;
    // The current document's file, empty while it was never saved.
    std::function<std::string()> documentPath;
    // Asks whether the current scene may be closed (offering to save it).
    std::function<bool()> confirmCloseScene;
    // After a run: the project open before (a new scene for an empty path), its panel states applied, with its
    // text batch number.
    std::function<void(const std::string& path, int batchNumber)> reopenProject;
    // The movie compression dialog preloaded with a settings block: the chosen block, empty after a cancel.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>& preload)> chooseCompression;
    // One item's render; renderBatchItem over `batch` when empty.
    std::function<BatchRenderOutcome(const RenderItemUnit&, const bool* running)> renderItem;
    // Whether movies can be written; the movie writer's answer when empty.
    std::function<bool()> moviesAvailable;
    // The message box, the warning beep and the millisecond clock; the toolkit's own when empty.
    std::function<void(const char*)> showMessage;
    std::function<void()> beep;
    std::function<uint32_t()> tickCount;
    // The end of a run: two warning beeps 300 ms apart when empty.
    std::function<void()> endBeeps;
};

// The render queue's panel, "Batch Project Rendering": the "Render Projects" button above a list with one row per
// queued project, each row owning its item. The queue lives in its "Batch Render List" file, read through the
// scene manager's reader whenever the model refreshes the panel (each project the queue opens does) and written
// after every change, so that it and its states survive the program's end.
class VellRenderPanel : public VellPanelStandIn {
public:
    static constexpr const char* kListSuffix = "Batch Render List";
    enum ChildId { kRenderButton = 1, kItemList = 2 };
    // The run button's guard after a stop: a click within this many milliseconds starts nothing.
    static constexpr uint32_t kRestartGuardMs = 3000;

    VellRenderPanel(const ovRect& bounds, ovWindow* parent, const char* title, RenderQueueContext context = {});
    ~VellRenderPanel() override;

    // ---- the rows
    // A new row named from the item's project file name; the row owns the item from then on. Null adds nothing.
    void addItemRow(RenderItemUnit* item);
    int rowCount() const;
    // The row's name, or empty out of range.
    std::string rowName(int row) const;
    // The row's item, or null out of range.
    RenderItemUnit* rowItem(int row) const;
    VellLayerList* itemList() const { return list_; }
    ovButton* renderButton() const { return button_; }
    bool running() const { return running_; }

    // ---- the list file
    // The rows become the items the list file holds: 0 when the whole file was read, else the reader's error.
    // An item whose block is damaged is dropped; the items read before it stay, and the file is kept as
    // "<name>.bak" before the next write replaces it.
    int readRenderList();
    int readRenderList(VellSceneManager& manager, const char* path);
    // Every row's item, in list order: 0, or -1 (told to the user) when the file could not be written.
    int writeRenderList();
    std::string listPath() const;
    // The list file's place: the user's data folder, named after the product.
    static std::string renderListPath();

    // ---- the user's operations
    // Adds the current project (fromCurrentProject) or one chosen from disk, or with a row edits its output;
    // asks for the output file (and for movies the compression) first.
    void addOrEditItem(bool fromCurrentProject, VellLayer* row);
    void removeSelectedItems();
    void relayoutList();
    // The row's text-batch choice in the "Project Rendering Options" dialog, then the list written.
    void editTextBatches(VellLayer* row);
    // Renders every queued item in list order; see the run button.
    void runQueue();

    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    void selectionChanged(int mode) override;
    bool onCommand(ovEvent& event) override;
    bool onSize(ovEvent& event) override;

private:
    class ListHost;
    static CommandEnabler* openEntry(void* panel);
    bool ensureControls();
    void layOut();
    void tell(const char* text) const;
    void beep() const;
    bool moviesAvailable() const;
    // The row whose item is the rendered one after the project open rebuilt the rows: the row at index when it
    // still holds the item's project and output, else the first row rendering them; null when none does.
    VellLayer* renderedRow(int index, const std::string& project, const std::string& output) const;

    RenderQueueContext context_;
    ovButton* button_ = nullptr;
    VellLayerList* list_ = nullptr;
    std::unique_ptr<ListHost> listHost_;
    bool running_ = false;
    std::vector<uint8_t> rememberedCompression_;
    // The item being read, until its block's end hands it to a row.
    std::unique_ptr<RenderItemUnit> reading_;
    // A read stopped at a damaged block: the file still holds items the rows lack, kept aside before a write.
    bool keepOldFile_ = false;
};
