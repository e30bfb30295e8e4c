// Laying out and repainting a full-HD workspace of 12 frames holding 40 panels, beside a bare cairo fill of the
// same surface, timed in randomly ordered pairs on one core.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "bench/support/PairedTiming.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTabPictures.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindow.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovPanelChild.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kFrames = 12, kPanels = 40;

class Content : public ovPanelChild {
public:
    Content() : ovPanelChild(ovRect(0, 0, 10, 10), nullptr, "content") {}
    void refreshFromModel() override {}
    void selectionChanged() override {}
};

// The workspace: the first frame takes panels until the others have one each; frames are split off in turn,
// alternately beside and below, and the panels dealt out over them.
class Workspace {
public:
    Workspace() : window_(ovRect(0, 0, kWidth, kHeight), nullptr, "bench", false, {.popup = true}, nullptr) {
        for (int i = 0; i < kPanels; ++i) {
            panels_.push_back(
                new ovPanel(ovRect(0, 0, 100, 100), window_.holder(), ("Panel " + std::to_string(i)).c_str(), i));
            auto* content = new Content;
            content->create();
            content->setContentWidth(300, false);
            content->setContentHeight(900, false);
            panels_.back()->setChild(content);
        }
        ovFrameTree* tree = window_.tree();
        tree->root()->frame->addPanel(panels_[0], true);
        for (int f = 1; f < kFrames; ++f) {
            ovFrameTreeNode* biggest = nullptr;
            tree->preOrder([&](ovFrameTreeNode* node) {
                if (node->isLeaf() &&
                    (biggest == nullptr || node->currentRect().area() > biggest->currentRect().area()))
                    biggest = node;
                return true;
            });
            tree->splitNode(f % 2 ? 4 : 2, biggest, panels_[f], 0.5);
        }
        int next = kFrames;
        while (next < kPanels)
            tree->preOrder([&](ovFrameTreeNode* node) {
                if (node->isLeaf() && next < kPanels) node->frame->addPanel(panels_[next++], false);
                return true;
            });
        window_.show();
        kinemora::win::dispatchPending();
    }
    ~Workspace() {
        // The frames hand their panels back before the panels go.
        window_.tree()->clear();
        for (ovPanel* panel : panels_) delete panel;
    }

    void relayoutAndRepaint() {
        window_.layoutFrames();
        window_.tree()->refreshFrames(true);
        kinemora::win::dispatchPending();
    }

private:
    ovFrameTabPictures pictures_;
    ovFrameWindow window_;
    std::vector<ovPanel*> panels_;
};

void workspaceRelayoutVsCairoFill(benchmark::State& state) {
    Workspace workspace;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    auto fill = [&] {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.237, 0.237, 0.237);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    };
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { workspace.relayoutAndRepaint(); }); },
        [&] { return pairedtiming::secondsOf(fill); }, 100);
    cairo_surface_destroy(surface);
}
BENCHMARK(workspaceRelayoutVsCairoFill)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
