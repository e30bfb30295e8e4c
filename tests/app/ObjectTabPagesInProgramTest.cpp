// The object tab pages over the application's host: the common page's Replace answers of the object manager, and
// on a private Xvfb display (app_object_tab_pages_on_x11) a drag of the primitive page's first slider with the X
// mouse, saved and undone.
#include "tests/app/ObjectManagerFixture.h"
#include "tests/extrude/ProfileTestSupport.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/toolkit/ControlOwner.h"
#include "tests/toolkit/X11Tools.h"
#include "tests/views/DispatchUntil.h"

#include "app/ObjectTabsHost.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "panels/object_tabs/VellObjCommonPanel.h"
#include "panels/object_tabs/VellPrimitivePanel.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"

#include <memory>
#include <string>

namespace kw = kinemora::win;
using viewtest::dispatchUntil;

namespace {

// A test window with a twirly pane that holds one page over the application's host.
class ObjectTabPagesInProgram : public AnsweredObjectManagerTest {
protected:
    // Built from the outside in: the host needs the initialized application, and the pane needs
    // the window as its parent.
    void SetUp() override {
        AnsweredObjectManagerTest::SetUp();
        host = std::make_unique<ObjectTabsHost>(app);
        window = std::make_unique<toolkittest::ControlOwner>(220, 240, 40, 40);
        pane = std::make_unique<ovTwirlyPane>(ovRect(0, 0, 180, 220), window.get(), 77, "Object", true, false, 15);
        pane->show();
        window->show();
    }
    // Taken down from the inside out, so that no child outlives its parent window. The page also
    // holds a pointer to the host, which lasts until the fixture itself is destroyed.
    void TearDown() override {
        page.reset();
        pane.reset();
        window.reset();
        AnsweredObjectManagerTest::TearDown();
    }
    template <class Page>
    Page* makePage() {
        // The fixture owns the page and the test gets a plain pointer. A second call would destroy
        // the earlier page and leave its pointer dangling.
        auto made = std::make_unique<Page>(ovRect(0, 0, 170, 200), pane.get(), host.get());
        Page* shown = made.get();
        page = std::move(made);
        return shown;
    }
    // Hands the page the notification that a control with this id would send, so no mouse or
    // message loop is involved.
    void press(int id) {
        ovEvent event;
        event.eventKind = ovControl::kNotifyKind;
        event.commandId = id;
        event.value = 0;
        page->onCommand(event);
    }

    std::unique_ptr<ObjectTabsHost> host;
    std::unique_ptr<toolkittest::ControlOwner> window;
    std::unique_ptr<ovTwirlyPane> pane;
    std::unique_ptr<ovWindow> page;
};

TEST_F(ObjectTabPagesInProgram, ReplaceTellsTheObjectManagersRefusals) {
    auto* common = makePage<VellObjCommonPanel>();
    answerWith(VK_RETURN);
    // No current object: 203.
    press(VellObjCommonPanel::kReplaceId);
    // Two selected: 202.
    ObjectP* a = sphere("A");
    ObjectP* b = sphere("B");
    select({a, b});
    objects->syncSelection(true);
    press(VellObjCommonPanel::kReplaceId);
    // An extruded object without a face: 204.
    auto* bare = new ObjectX(scene.get(), "Bare");
    select({bare});
    objects->syncSelection(true);
    // Makes sure that the refusal below is about the object's kind: without a current object the
    // first message would come again.
    ASSERT_EQ(objects->currentObject(), bare);
    common->updateForObject(bare);
    press(VellObjCommonPanel::kReplaceId);
    // Asserted because the three entries are read by index next; a dialog too many fails here as
    // well.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0].find("Select an object to be replaced."), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("You can only replace a single object at a time."), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find("Selected type of object cannot be replaced."), std::string::npos) << shown[2];
}

TEST_F(ObjectTabPagesInProgram, ARenameThroughTheNameFieldIsOneUndoStepOfTheProgram) {
    auto* common = makePage<VellObjCommonPanel>();
    ObjectP* ball = sphere("Ball");
    select({ball});
    objects->syncSelection(true);
    common->updateForObject(ball);
    // Read after the sphere is made and selected, so the difference below counts the rename alone.
    const int steps = undoSteps();
    // The new text is put into the field, and the press that follows stands for the field
    // reporting it.
    common->nameField()->setText("Moon");
    press(VellObjCommonPanel::kNameId);
    EXPECT_STREQ(ball->name(), "Moon");
    EXPECT_EQ(undoSteps(), steps + 1);
    app.sceneManager().undo();
    // Looked up by its old name instead of through ball, since an undo may put another object in
    // its place.
    EXPECT_NE(scene->findMember("Ball"), nullptr);
}

class PrimitivePageOnX11 : public ObjectTabPagesInProgram {
protected:
    void SetUp() override {
        if (!toolkittest::onX11()) GTEST_SKIP() << "needs the X11 back-end";
        // TearDown() runs even after a skip, so this flag tells it whether there is anything to
        // take down. It is set before the base set-up, so that a failure in there is still cleaned
        // up.
        running = true;
        ObjectTabPagesInProgram::SetUp();
    }
    void TearDown() override {
        if (!running) return;
        // A test that stops in the middle of a drag leaves the button down on the display. It is
        // released and the event dispatched while the windows still exist.
        toolkittest::runTool({"xdotool", "mouseup", "1"});
        kw::dispatchPending();
        ObjectTabPagesInProgram::TearDown();
    }
    // Writes the scene as text and reads it back into a second scene, which is freed on return.
    // What is compared is thus what a saved project would hold, not the live object. Text that
    // cannot be read, a missing name or another class gives -1, which no sphere's radius equals.
    double savedRadius(const char* name) {
        std::string message;
        std::unique_ptr<SceneX> read(readScene(profiletest::allText(scene.get()), &message));
        if (!read) return -1;
        auto* saved = dynamic_cast<ObjectP*>(read->findMember(name));
        return saved != nullptr ? saved->primVal1() : -1;
    }
    bool running = false;
};

TEST_F(PrimitivePageOnX11, DraggingPrim1ResizesTheSelectedPrimitiveAndOneUndoPutsItBack) {
    auto* primitives = makePage<VellPrimitivePanel>();
    ObjectP* ball = sphere("Ball");
    select({ball});
    objects->syncSelection(true);
    primitives->updateForObject(ball);
    ovSlider* slider = primitives->slider(0);
    ASSERT_FALSE(slider->isHidden());
    EXPECT_STREQ(slider->title(), "Radius");
    // The windows appear on the X server some time after they are shown, so messages are
    // dispatched until a focused window can be asked for.
    ASSERT_TRUE(dispatchUntil([] { return toolkittest::runTool({"xdotool", "getwindowfocus"}); }));
    const double before = ball->primVal1();
    // Checks the way through the text before the drag, so that a later difference comes from the
    // drag and not from saving.
    ASSERT_DOUBLE_EQ(savedRadius("Ball"), before);
    const int steps = undoSteps();

    ovRect client;
    slider->getClientRect(client);
    const int y = client.height() - 4;
    const POINT from = toolkittest::onScreen(slider, slider->trackLeft() + slider->trackLength() / 5, y);
    // From one fifth to three fifths of the track: on a track of 100 pixels, from 20 to 60.
    // Multiplying before dividing matters in whole numbers, where 3 / 5 alone would be 0.
    const POINT to = toolkittest::onScreen(slider, slider->trackLeft() + slider->trackLength() * 3 / 5, y);
    ASSERT_TRUE(toolkittest::pressAndMove(from, to));
    ASSERT_TRUE(toolkittest::runTool({"xdotool", "mouseup", "1"}));
    // The release comes from another process and arrives later, so the values may be read only
    // once the slider has seen it.
    ASSERT_TRUE(dispatchUntil([&] { return !slider->isPressed(); })) << "the release reaches the slider";
    toolkittest::settle();

    EXPECT_NE(ball->primVal1(), before) << "the drag changed the radius";
    EXPECT_DOUBLE_EQ(ball->primVal1(), slider->value());
    EXPECT_DOUBLE_EQ(savedRadius("Ball"), slider->value()) << "the project keeps the dragged radius";
    // A drag passes through intermediate values, but the user has to get back to the start with
    // one undo.
    EXPECT_EQ(undoSteps(), steps + 1) << "the drag is one undo step";

    app.sceneManager().undo();
    // The undo may have rebuilt the object, so ball is not used any more and the sphere is looked
    // up again.
    auto* restored = dynamic_cast<ObjectP*>(scene->findMember("Ball"));
    ASSERT_NE(restored, nullptr);
    EXPECT_DOUBLE_EQ(restored->primVal1(), before);
    EXPECT_DOUBLE_EQ(savedRadius("Ball"), before);
}

} // namespace
