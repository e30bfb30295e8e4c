// The effect's own areas in the host's effect controls: its picture buttons and toolkit windows drawn through the
// test host's drawing suites, and the host's clicks and drags delivered to them, with the double-click rule, the
// press target that must not outlive its window, and the edges that draw nothing.
#include "plugin/effect/CustomUI.h"
#include "plugin/effect/CustomUIPixels.h"
#include "plugin/effect/EffectParameters.h"
#include "plugin/effect/OrvalisPlug.h"
#include "render/image/ImageBuffer.h"
#include "tests/plugin/EffectHostFixture.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovCustomUIParam.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovTickSource.h"
#include "toolkit/ovWindow.h"

#include <algorithm>
#include <cstring>

using namespace effecttest;
using hostsdk::CustomUIEventType;
using hostsdk::HostEventExtra;

namespace {

// Tests the effect's custom areas at three levels: the conversion of an image to host pixels,
// events sent through TestHost to the whole effect, and drawCustomUI and handleCustomUIMouseEvent
// called directly on a small plug with one toolkit window. A press is remembered between calls as
// the target of later drags, and the area remembers its last click for the double-click rule.
// Tests clear this state with forgetCustomUIMouseTarget and lastClick where one press must not
// affect another. The direct mouse tests also run on a clock set by hand, which makes time limits
// exact.
constexpr int kEditPicture = 20809;
constexpr int kDocumentationPicture = 20804;

// The picture resource's own bytes, top row first, as blue, green, red, 255: the oracle the drawn images are held
// against (read from the resource, not through the image the effect builds).
std::vector<uint8_t> resourcePixels(int id, int& width, int& height) {
    ovPicture picture(id);
    width = picture.width();
    height = picture.height();
    std::vector<uint8_t> bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = picture.pixelAddress(x, y);
            bytes.insert(bytes.end(), {p[0], p[1], p[2], 255});
        }
    return bytes;
}

// Null when nothing was drawn for the parameter; when it was drawn more than once, the earliest
// image is returned.
const EffectPanel::DrawnImage* drawnFor(TestHost& host, int index) {
    for (const EffectPanel::DrawnImage& image : host.panel().drawn())
        if (image.paramIndex == index) return &image;
    return nullptr;
}

int countOf(const std::vector<std::string>& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

TEST(CustomUIPixels, RowsComeTopDownInBlueGreenRedAlphaAndChannelsAreHeldBeforeTheCut) {
    ImageBuffer image(3, 2, ImageBuffer::kFloat);
    // Image rows run bottom-up: row 1 is the top row of the picture.
    image.setPixel(0, 1, RGBAColor{0.999f, 0.5f, 0.0f, 1.0f});
    image.setPixel(1, 1, RGBAColor{1.5f, -0.25f, 0.2f, 0.999f});
    image.setPixel(2, 1, RGBAColor{0.0f, 0.0f, 1.0f, 0.0f});
    image.setPixel(0, 0, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    const HostPixelBuffer buffer = hostPixelsOf(image);
    // 3 x 2 pixels of 4 bytes each, with no padding at the end of a row.
    ASSERT_EQ(buffer.bytes.size(), 24u);
    EXPECT_EQ(buffer.rowBytes(), 12);
    const std::vector<uint8_t> top(buffer.bytes.begin(), buffer.bytes.begin() + 12);
    // Values are cut, not rounded: 0.5 x 255 = 127.5 gives 127 and 0.999 x 255 = 254.7 gives 254.
    // Those out of range are held first, so 1.5 gives 255 and -0.25 gives 0 instead of wrapping
    // round. The first pixel reads blue 0, green 127, red 254, alpha 255.
    EXPECT_EQ(top, (std::vector<uint8_t>{0, 127, 254, 255, 51, 0, 255, 254, 255, 0, 0, 0}));
    // The second row of the buffer starts with the white pixel set at image row 0, the bottom one.
    EXPECT_EQ(std::vector<uint8_t>(buffer.bytes.begin() + 12, buffer.bytes.begin() + 16),
              (std::vector<uint8_t>{255, 255, 255, 255}));
    // An image without pixels gives an empty buffer.
    EXPECT_TRUE(hostPixelsOf(ImageBuffer()).bytes.empty());
}

// Opens a sequence for each test and closes it in TearDown, sequence before global, before the
// handles are checked for leftovers. A test on this fixture must therefore leave the sequence
// open.
class CustomUIThroughTheHost : public ::testing::Test {
protected:
    void SetUp() override {
        host = makeHost();
        openTitle(*host);
        ASSERT_EQ(host->paramsSetup(), 0);
    }
    void TearDown() override {
        EXPECT_EQ(host->sequenceSetdown(), 0);
        EXPECT_EQ(host->globalSetdown(), 0);
        expectCleanHandles(*host);
    }
    std::unique_ptr<TestHost> host;
};

TEST_F(CustomUIThroughTheHost, TheTwoButtonsAreDrawnAsTheirPicturesAtTheirFrameOrigins) {
    ASSERT_EQ(host->drawPanel(), 0) << host->reply().returnMessage;
    // The images made for the draw must have been given back by the time the command returns.
    EXPECT_EQ(host->panel().liveImages(), 0);
    const struct {
        int index, picture, height;
    } buttons[] = {{effectparam::kClickToEdit, kEditPicture, 50},
                   {effectparam::kOnlineDocumentation, kDocumentationPicture, 20}};
    for (const auto& button : buttons) {
        const EffectPanel::DrawnImage* image = drawnFor(*host, button.index);
        ASSERT_NE(image, nullptr) << button.index;
        int width = 0, height = 0;
        const std::vector<uint8_t> expected = resourcePixels(button.picture, width, height);
        EXPECT_EQ(image->width, 175);
        EXPECT_EQ(image->height, button.height);
        ASSERT_EQ(width, 175);
        ASSERT_EQ(height, button.height);
        std::vector<uint8_t> drawn = image->bgrx;
        // The oracle has 255 in each fourth byte, so the drawn ones are set to the same; this
        // comparison covers colour and not alpha.
        for (size_t i = 3; i < drawn.size(); i += 4) drawn[i] = 255;
        EXPECT_EQ(drawn, expected) << button.index;
        hostsdk::HostRect frame;
        ASSERT_TRUE(host->customFrame(button.index, frame));
        EXPECT_EQ(image->x, frame.left);
        EXPECT_EQ(image->y, frame.top);
        // The panel shows the picture there: its top left and bottom right pixels.
        const RgbaPicture panel = host->panel().picture();
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{174, button.height - 1}}) {
            // The panel's rows are as wide as the panel and the picture's are 175 pixels, so each
            // index needs its own row length. The panel's samples start with red while the
            // picture's bytes start with blue, hence sample 0 against byte 2 and sample 2 against
            // byte 0.
            const size_t at = (static_cast<size_t>(frame.top + y) * panel.width + frame.left + x) * 4;
            const size_t in = (static_cast<size_t>(y) * 175 + x) * 4;
            EXPECT_EQ(panel.samples[at], expected[in + 2]);
            EXPECT_EQ(panel.samples[at + 2], expected[in]);
        }
    }
    EXPECT_EQ(host->panel().drawn().size(), 2u);
}

TEST_F(CustomUIThroughTheHost, AMissingPathSuiteStopsTheDrawAfterThreeSuitesWithItsMessage) {
    // Three suites can still be acquired before this one fails. The draw must then release each of
    // the three exactly once, and the command still returns 0, with the failure told through the
    // message and its flag.
    host->withholdSuite(hostsdk::kPathSuite, hostsdk::kDrawingSuitesVersion);
    // Earlier commands may have acquired the same suites, so their lines must not enter the
    // counts.
    host->journal().clear();
    EXPECT_EQ(host->drawPanel(effectparam::kClickToEdit), 0);
    EXPECT_TRUE(host->panel().drawn().empty());
    EXPECT_STREQ(host->reply().returnMessage, "Not able to acquire the drawing suites.");
    EXPECT_NE(host->reply().outFlags & hostsdk::kOutFlagDisplayErrorMessage, 0);
    const std::vector<std::string>& journal = host->journal();
    for (const char* name : {hostsdk::kDrawSuite, hostsdk::kSupplierSuite, hostsdk::kSurfaceSuite}) {
        EXPECT_EQ(countOf(journal, std::string("acquire suite ") + name + " 1"), 1) << name;
        EXPECT_EQ(countOf(journal, std::string("release suite ") + name + " 1"), 1) << name;
    }
    // A suite that was not acquired must not be released either.
    EXPECT_EQ(countOf(journal, std::string("release suite ") + hostsdk::kPathSuite + " 1"), 0);
}

TEST_F(CustomUIThroughTheHost, EventsOutsideTheListOrTheFrameLimitsDrawNothing) {
    hostsdk::HostRect frame;
    ASSERT_TRUE(host->customFrame(effectparam::kClickToEdit, frame));
    // Each case breaks one condition and keeps the rest valid: an index below or above the list, a
    // parameter without an area, a right edge left of the left one, a bottom above the top, a
    // width of 4097, and no drawing context.
    const struct {
        int index;
        hostsdk::HostRect frame;
        bool context;
    } cases[] = {
        {0, frame, true},
        {effectparam::kCount + 1, frame, true},
        {effectparam::kUseCompCamera, frame, true}, // not a custom area
        {effectparam::kClickToEdit, {frame.left, frame.top, frame.left - 1, frame.bottom}, true},
        {effectparam::kClickToEdit, {frame.left, frame.top, frame.right, frame.top - 1}, true},
        {effectparam::kClickToEdit, {0, 0, 4097, 50}, true},
        {effectparam::kClickToEdit, frame, false},
    };
    for (const auto& c : cases) {
        // The panel starts anew for each case, so an image found afterwards was drawn by that
        // case.
        host->panel().reset(200, 200, TestHost::kPanelColor);
        HostEventExtra event;
        event.context = c.context ? host->panel().contextFor(c.index) : nullptr;
        event.type = CustomUIEventType::Draw;
        event.window.paramIndex = c.index;
        event.window.currentFrame = c.frame;
        EXPECT_EQ(host->command(hostsdk::kCmdEvent, &event), 0);
        EXPECT_TRUE(host->panel().drawn().empty()) << c.index;
        // The flags staying 0 tells the host that the event was not handled.
        EXPECT_EQ(event.outFlags, 0) << c.index;
    }
}

TEST_F(CustomUIThroughTheHost, ThePressOnClickToEditAnswersNothingAndItsReleaseAsksForARender) {
    int32_t flags = 0;
    EXPECT_EQ(host->mouse(effectparam::kClickToEdit, TestHost::MouseStep::Click, 20, 20, flags), 0);
    // Both steps are reported as handled, but the bits of this mask must all be clear after the
    // press and all be set after the release.
    EXPECT_EQ(host->reply().outFlags & 0x420000, 0);
    EXPECT_EQ(flags, hostsdk::kEventHandled);
    // The host is a render engine here: the set-up window closes as soon as it opens.
    EXPECT_EQ(host->mouse(effectparam::kClickToEdit, TestHost::MouseStep::Release, 20, 20, flags), 0);
    EXPECT_EQ(host->reply().outFlags & 0x420000, 0x420000);
    EXPECT_EQ(flags, hostsdk::kEventHandled);
    // The parameter itself is marked as changed too, beside the flags of the reply.
    EXPECT_NE(host->paramArray()[effectparam::kClickToEdit]->changeFlags & hostsdk::kParamChangedValue, 0);
}

// Built without the fixture because the sequence is closed in the middle of the test, and the
// fixture's TearDown would close it again. The press before the setdown leaves a target behind;
// the release after it must not follow that target into the instance that is gone.
TEST(CustomUIAfterSetdown, AnEventForAnInstanceThatWentIsIgnored) {
    auto host = makeHost();
    openTitle(*host);
    ASSERT_EQ(host->paramsSetup(), 0);
    int32_t flags = 0;
    ASSERT_EQ(host->mouse(effectparam::kClickToEdit, TestHost::MouseStep::Click, 20, 20, flags), 0);
    ASSERT_EQ(host->sequenceSetdown(), 0);
    EXPECT_EQ(host->mouse(effectparam::kClickToEdit, TestHost::MouseStep::Release, 20, 20, flags), 0);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(host->reply().outFlags, 0);
    // A draw is ignored in the same way: it succeeds and leaves the panel empty.
    EXPECT_EQ(host->drawPanel(), 0);
    EXPECT_TRUE(host->panel().drawn().empty());
    EXPECT_EQ(host->globalSetdown(), 0);
    expectCleanHandles(*host);
}

// A plug whose parameter list holds one toolkit window: a 60 x 30 area with a 20 x 10 child in red at (10, 5).
class ControlPlug : public OrvalisPlug {
public:
    ControlPlug() : OrvalisPlug(1) {
        auto param = std::make_unique<ovWindowParam>(AString::fromCString("Control"), 1, 1, ovParamBuild::effect);
        // The list takes ownership in the next line, so the plain pointer is fetched first; it
        // stays valid as long as the list keeps the parameter.
        area = param.get();
        list.push_back(std::move(param));
        makeWindow();
    }
    // The destructor's body runs before the members go, so area still points to a live parameter
    // when its window is taken away.
    ~ControlPlug() override { dropWindow(); }
    // The area's window goes with its child (a window does not own its children).
    void dropWindow() {
        delete child;
        delete area->window();
        // Both pointers are cleared, so that a second call deletes nothing and the parameter keeps
        // no pointer to a window that is gone.
        child = nullptr;
        area->setWindow(nullptr);
    }
    void makeWindow() {
        // The old pair is deleted first, so calling this on a live plug also serves to destroy a
        // window that was just pressed.
        dropWindow();
        auto* window = new ovWindow(ovRect(0, 0, 60, 30), nullptr, "control", {.windowless = true});
        window->create();
        child = new ovWindow(ovRect(10, 5, 30, 15), window, "child", {.windowless = true});
        child->create();
        child->setBackgroundColor(ovColor(65535, 0, 0, ovColor::kRGB), false);
        area->setWindow(window);
    }
    const EffectParameterList& parameterList() const override { return list; }
    // Records the index instead of acting on it, which lets a test see whether, and how often, a
    // change was reported.
    int userChangedParam(int index) override {
        changes.push_back(index);
        return 0;
    }

    EffectParameterList list;
    ovWindowParam* area = nullptr;
    ovWindow* child = nullptr;
    std::vector<int> changes;
};

// The toolkit's clock while CustomUIControl runs. It moves only when a test adds to it, so an
// interval of 749 or 750 is exact however slow the machine is.
uint32_t testTicks = 0;
uint32_t readTestTicks() {
    return testTicks;
}

class CustomUIControl : public CustomUIThroughTheHost {
protected:
    void SetUp() override {
        // The base makes the host that the lines below take their pointers from.
        CustomUIThroughTheHost::SetUp();
        ovSetTickSource(readTestTicks);
        testTicks = 100000;
        context.inData = &host->callData();
        context.outData = &host->reply();
        host->callData().effectRef = host.get();
    }
    void TearDown() override {
        // The fixture's plug is destroyed after TearDown, so the remembered press is dropped here,
        // before it could lead to windows that no longer exist. The tick source is global as well
        // and is given back for the tests that follow.
        forgetCustomUIMouseTarget(nullptr);
        ovSetTickSource(nullptr);
        CustomUIThroughTheHost::TearDown();
    }
    // The coordinates are relative to the area. The frame starts at (8, 8) and measures 60 x 30
    // like the toolkit window, so point (12, 7) is sent as (20, 15) and lies in the child.
    HostEventExtra event(CustomUIEventType type, int x, int y, bool last = false) {
        HostEventExtra e;
        e.context = host->panel().contextFor(1);
        e.type = type;
        e.window.paramIndex = 1;
        e.window.currentFrame = hostsdk::HostRect{8, 8, 68, 38};
        e.window.mouseH = 8 + x;
        e.window.mouseV = 8 + y;
        e.window.lastTime = last ? 1 : 0;
        return e;
    }
    int press(int x, int y, CustomUIMouseResult& result) {
        HostEventExtra e = event(CustomUIEventType::Click, x, y);
        return handleCustomUIMouseEvent(context, e, plug, result);
    }

    ControlPlug plug;
    CommandContext context;
};

TEST_F(CustomUIControl, TheWindowIsDrawnFromItsOffscreenPixelsAndKeepsItsMemoryContext) {
    host->panel().reset(80, 50, TestHost::kPanelColor);
    HDC first = nullptr;
    // The second round shows that drawing again reuses the memory context of the first and yields
    // the same bytes, as the last check of the test confirms.
    for (int round = 0; round < 2; ++round) {
        HostEventExtra e = event(CustomUIEventType::Draw, 0, 0);
        EXPECT_EQ(drawCustomUI(context, e, plug), 0);
        EXPECT_EQ(e.outFlags, hostsdk::kEventHandled);
        if (round == 0) first = plug.area->window()->offscreenDC();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(plug.area->window()->offscreenDC(), first) << "the memory context is made once";
    ASSERT_EQ(host->panel().drawn().size(), 2u);
    const EffectPanel::DrawnImage& image = host->panel().drawn().back();
    EXPECT_EQ(image.width, 60);
    EXPECT_EQ(image.height, 30);
    EXPECT_EQ(image.x, 8);
    auto at = [&](int x, int y) {
        const uint8_t* p = image.bgrx.data() + (y * 60 + x) * 4;
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    };
    // (12, 7) lies in the child, which spans 10 to 29 across and 5 to 14 down; (2, 2) lies beside
    // it.
    EXPECT_EQ(at(12, 7), 0xFF0000u) << "the child";
    EXPECT_EQ(at(2, 2), 0x4A4A50u) << "the host panel's colour behind it";
    EXPECT_EQ(host->panel().drawn().front().bgrx, image.bgrx);
}

TEST_F(CustomUIControl, TwoPressesAreADoubleClickWithinTheTimeAndThePixels) {
    // The cases sit on both sides of the limits: 749 ticks still count and 750 do not, a shift of
    // 4 pixels still counts and one of 5 does not. Negative shifts show that the distance is taken
    // without its sign.
    const struct {
        uint32_t after;
        int dx, dy;
        bool twice;
    } cases[] = {{749, 4, 4, true}, {749, -4, -4, true}, {750, 0, 0, false},
                 {0, 5, 0, false},  {0, 0, 5, false},    {0, -5, 0, false}};
    for (const auto& c : cases) {
        forgetCustomUIMouseTarget(nullptr);
        // The area's last click is cleared and the clock moved far on, so the first press of a
        // case cannot pair with the second of the case before.
        plug.area->lastClick() = {};
        testTicks += 100000;
        CustomUIMouseResult result = CustomUIMouseResult::None;
        EXPECT_EQ(press(12, 7, result), hostsdk::kOutFlagRefreshUI);
        EXPECT_EQ(result, CustomUIMouseResult::ButtonDown);
        testTicks += c.after;
        result = CustomUIMouseResult::None;
        const int flags = press(12 + c.dx, 7 + c.dy, result);
        EXPECT_EQ(flags, c.twice ? 0x420000 : 0x20000) << c.after << " ms, " << c.dx << ", " << c.dy;
        EXPECT_EQ(result, c.twice ? CustomUIMouseResult::DoubleClick : CustomUIMouseResult::ButtonDown);
    }
    // A double click leaves the memory as it was: a third press within the time of the first is one again.
    forgetCustomUIMouseTarget(nullptr);
    CustomUIMouseResult result;
    testTicks += 100000;
    press(12, 7, result);
    testTicks += 300;
    press(12, 7, result);
    testTicks += 400;
    // This press comes 300 + 400 = 700 ticks after the first, still below 750. Had the double
    // click cleared the memory, it would be a plain press.
    EXPECT_EQ(press(12, 7, result), 0x420000);
    EXPECT_EQ(result, CustomUIMouseResult::DoubleClick);
}

TEST_F(CustomUIControl, DragsGoToThePressedWindowAndEndWithTheRelease) {
    CustomUIMouseResult result;
    press(12, 7, result);
    // (40, 20) lies outside the child that was pressed, yet the drag still goes to it, because the
    // press decides the target and not the pointer's place.
    HostEventExtra move = event(CustomUIEventType::Drag, 40, 20);
    EXPECT_EQ(handleCustomUIMouseEvent(context, move, plug, result), hostsdk::kOutFlagRefreshUI);
    EXPECT_EQ(result, CustomUIMouseResult::Move);
    EXPECT_EQ(move.outFlags, hostsdk::kEventHandled | hostsdk::kEventAlwaysUpdate);
    // The release comes as a drag whose lastTime is set; that mark alone turns Move into ButtonUp
    // here.
    HostEventExtra release = event(CustomUIEventType::Drag, 40, 20, true);
    EXPECT_EQ(handleCustomUIMouseEvent(context, release, plug, result), 0x420000);
    EXPECT_EQ(result, CustomUIMouseResult::ButtonUp);
    // A single entry: the release reported the change of parameter 1, while the press and the move
    // reported none.
    EXPECT_EQ(plug.changes, std::vector<int>{1});
    EXPECT_EQ(plug.area->window()->screenOffset().x, TestHost::kPanelScreenX);
}

TEST_F(CustomUIControl, ADragWithoutALivePressTargetIsIgnored) {
    CustomUIMouseResult result = CustomUIMouseResult::None;
    // A press outside every toolkit window leaves no target.
    EXPECT_EQ(press(70, 40, result), 0);
    HostEventExtra drag = event(CustomUIEventType::Drag, 12, 7);
    EXPECT_EQ(handleCustomUIMouseEvent(context, drag, plug, result), 0);
    EXPECT_EQ(result, CustomUIMouseResult::None);
    EXPECT_EQ(drag.outFlags, 0);
    // The pressed window goes (the area gets a new window): the drag after it reaches nothing that went.
    testTicks += 1000;
    press(12, 7, result);
    // Deletes the pressed child and its parent and puts a new pair in the same place. The drag
    // below is at the same point but must not be passed on to the new child, even as a release.
    plug.makeWindow();
    result = CustomUIMouseResult::None;
    drag = event(CustomUIEventType::Drag, 12, 7, true);
    EXPECT_EQ(handleCustomUIMouseEvent(context, drag, plug, result), 0);
    EXPECT_EQ(result, CustomUIMouseResult::None);
    // And so when the instance goes.
    testTicks += 1000;
    // The clock has moved by 1000, more than the 750 limit, so this is a plain press that sets a
    // new target.
    press(12, 7, result);
    // Given a plug, the call drops the target that belongs to it; the fixture passes null to drop
    // whatever is remembered.
    forgetCustomUIMouseTarget(&plug);
    drag = event(CustomUIEventType::Drag, 12, 7);
    EXPECT_EQ(handleCustomUIMouseEvent(context, drag, plug, result), 0);
    // None of the ignored drags, the one marked as a release included, may have reported a change.
    EXPECT_TRUE(plug.changes.empty());
}

} // namespace
