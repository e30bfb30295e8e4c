// The Object Controls panel on a text block of 500 glyphs: showing the selection (the page loaded from the
// primary glyph, then the refresh of the other panels after a command) beside walking the selection and reading
// the style fields the page shows; and one Depth step applied to the 500 glyphs beside the style setters alone.
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "document/DefaultScene.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "panels/text/TextBlockFonts.h"
#include "panels/VellObjectPanels.h"
#include "panels/objects/VellObjectPanelHost.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovSlider.h"
#include "views/TextBlockLayout.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Runs two panel operations and, for each, a loop that reaches the same objects through the model
// alone. Both benchmarks build their own TextScene, whose constructor leaves the panel and its
// slider ready, and hand runPaired two callables that each return the seconds of one run. The
// panel side goes through VellObjectPanel, while the other side walks the selection with a cursor
// and touches the styles directly. Both sides work on the same scene, so a depth written by one
// run is what the next run starts from.
constexpr int kGlyphs = 500;
// Serves both to find the slider on the page and as the command id sent for it, so the two uses
// must agree.
constexpr int kDepthSlider = 54;
constexpr const char* kSans = "DejaVu Sans";

// An application with its panels on a scene holding one text block of 500 glyphs, the block selected and shown
// in the Object Controls.
struct TextScene {
    TextScene() {
        registerMemberKinds();
        // Set before the application initializes, so that a lookup of XDG_DATA_HOME from then on
        // gives the scratch folder; the last argument replaces a value already in the environment.
        setenv("XDG_DATA_HOME", benchscratch::path("object-controls").c_str(), 1);
        InstalledFace face;
        face.file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        face.family = face.fullName = kSans;
        face.style = "Book";
        InstalledFontList::buildFrom({face});
        app.initialize();
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        app.frameManager()->buildPanels(false, 1280, 1024);
        auto* block = new TextBlock(scene.get(), "Title Block");
        block->setOfficialName("Title");
        block->appendAttribute(nullptr)->setFontName(kSans);
        // The letters cycle: i = 25 gives 'Z' and i = 26 gives 'A' again.
        for (int i = 0; i < kGlyphs; ++i) block->appendChar(new TextChar('A' + i % 26))->attrIndex = 0;
        rebuildTextBlockFonts(block);
        layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
        objects().rebuildTextObjects(block, block, {});
        objects().linkTextBlocks(scene.get());
        // The name looked up is the one given to setOfficialName, not the constructor's "Title
        // Block".
        scene->addToSelection(scene->findMember("Title"), {});
        objects().syncSelection(true);
        panel = dynamic_cast<VellObjectPanel*>(app.frameManager()->findPanel(4));
        panel->selectionChanged(0);
        depth = dynamic_cast<ovSlider*>(panel->findPageControl(kDepthSlider));
    }
    ~TextScene() {
        // The panels go while the scene still exists. The current scene is then cleared because
        // members are destroyed in reverse order, which frees the scene before app.
        app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }
    VellObjectManager& objects() { return *app.objectManager(); }

    // What the page shows of the selection, read from the model alone.
    double readStyles() {
        // The total has no meaning; it only gives the reads a result. Three values come from every
        // selected object and seven more from those that are an ObjectX.
        double sum = 0;
        SelectionCursor walk;
        while (Object* object = objects().nextSelectedObject(walk)) {
            sum += object->transform().translate().x + object->smoothnessPreview() + object->hardShadingAngle();
            if (auto* extruded = dynamic_cast<ObjectX*>(object)) {
                ObjectXStyle* style = extruded->style();
                sum += style->depth() + style->spikeAngle() + style->perimXScale() + style->holeXScale() +
                       style->frontFaceOffset() + style->parts() + (style->trackProfile() ? 1 : 0);
            }
        }
        return sum;
    }

    // Selected objects that are not an ObjectX are passed over, and no command or page is
    // involved.
    void setDepthAlone(double value) {
        SelectionCursor walk;
        while (Object* object = objects().nextSelectedObject(walk))
            if (auto* extruded = dynamic_cast<ObjectX*>(object)) extruded->style()->setDepth(value);
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
    VellObjectPanel* panel = nullptr;
    ovSlider* depth = nullptr;
};

void BM_ShowSelectionVsReadStyles(benchmark::State& state) {
    TextScene fixture;
    double sink = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                fixture.panel->showPrimarySelection();
                fixture.panel->host()->refreshPanelsAfterCommand();
            });
        },
        [&] { return pairedtiming::secondsOf([&] { sink += fixture.readStyles(); }); }, 9);
    // Keeps the sum in use, so that the compiler cannot drop the reads being timed.
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ShowSelectionVsReadStyles)->Iterations(1);

void BM_DepthStepVsStyleSetters(benchmark::State& state) {
    TextScene fixture;
    double value = 10;
    pairedtiming::runPaired(
        state,
        [&] {
            // Both callables flip the same variable, so successive runs write different depths:
            // from 10, one run writes 11 and the next writes 10.
            value = value == 10 ? 11 : 10;
            // The slider is moved before the clock starts; only the handling of the command is
            // timed.
            fixture.depth->setValue(value);
            return pairedtiming::secondsOf(
                [&] { fixture.panel->sendCommand(kDepthSlider, static_cast<int>(value), ovControl::kNotifyKind); });
        },
        [&] {
            value = value == 10 ? 11 : 10;
            return pairedtiming::secondsOf([&] { fixture.setDepthAlone(value); });
        },
        9);
}
BENCHMARK(BM_DepthStepVsStyleSetters)->Iterations(1);

} // namespace
