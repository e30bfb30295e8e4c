#pragma once

#include <memory>
#include <string>
#include <vector>

#include "panels/VellPanelStandIn.h"

class RenderItemUnit;
class VellSceneManager;

// The render queue's panel, "Batch Project Rendering": one row per queued project, each row owning its entry.
// The queue is read from its "Batch Render List" file through the scene manager's reader, where each entry's
// block, once read to its end, hands the entry to this panel. The row list's drawing, its buttons and the batch
// driver come with the rest of the panel.
class VellRenderPanel : public VellPanelStandIn {
public:
    static constexpr const char* kListSuffix = "Batch Render List";

    VellRenderPanel(const ovRect& bounds, ovWindow* parent, const char* title);
    ~VellRenderPanel() override;

    // A new row named from the entry's project file name; the row owns the entry from then on. Null adds nothing.
    void addItemRow(RenderItemUnit* item);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The row's name, or empty out of range.
    std::string rowName(int row) const;
    // The row's entry, or null out of range.
    RenderItemUnit* rowItem(int row) const;

    // The rows become the entries the list file holds, read through the scene manager (which needs a current
    // scene): the reader's result, 0 when the whole file was read. An entry whose block is cut short is
    // dropped; the entries read before it stay.
    int readRenderList(VellSceneManager& manager, const char* path);
    // The list file's place: the user's data folder, named after the product.
    static std::string renderListPath();

private:
    struct Row {
        std::string name;
        std::unique_ptr<RenderItemUnit> item;
    };
    static CommandEnabler* openEntry(void* panel);

    std::vector<Row> rows_;
    // The entry being read, until its block's end hands it to a row.
    std::unique_ptr<RenderItemUnit> reading_;
};
