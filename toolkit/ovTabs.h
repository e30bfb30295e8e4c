#pragma once

#include <memory>
#include <vector>

#include "toolkit/ovControl.h"

class ovPicture;

// A strip of picture tabs. Each tab brings a picture of the whole strip with that tab selected and
// its own width; a release over the strip notifies the owner with the index of the tab under the
// pointer, counted from the left by the tab widths.
class ovTabs : public ovControl {
public:
    ovTabs(const ovRect& rect, ovWindow* parent, int command);
    ~ovTabs() override;

    void addTab(int pictureResourceId, int width);
    int tabCount() const { return static_cast<int>(tabs_.size()); }
    void setSelected(int index);
    int selected() const { return selected_; }
    // The tab under an x in client coordinates, or -1 past the last tab.
    int tabAt(int x) const;

    const char* className() const override { return "ovTabs"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

private:
    struct Tab {
        std::unique_ptr<ovPicture> picture;
        int width;
    };
    std::vector<Tab> tabs_;
    int selected_ = 0;
};
