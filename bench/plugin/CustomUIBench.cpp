// The effect's own areas in the host's effect controls, measured in pairs in one run (PairedTiming.h):
//  - a draw of the 175 x 50 Click To Edit button through the test host's drawing suites, beside the plain
//    conversion of the same picture to the host's pixels (aim: ratio at most 1.5);
//  - 1,000 drags through the mouse handler to a toolkit window in a custom area (the host's suites, the hit test,
//    the press target's check and the toolkit event), beside delivering the same moves to the window directly
//    (aim: ratio at most 2).
#include "../support/PairedTiming.h"

#include "plugin/effect/CustomUI.h"
#include "plugin/effect/CustomUIPixels.h"
#include "plugin/effect/EffectResources.h"
#include "plugin/effect/OrvalisPlug.h"
#include "platform/win/WinUser.h"
#include "render/image/ImageBuffer.h"
#include "testhost/Composition.h"
#include "testhost/EffectPanel.h"
#include "testhost/TestHost.h"
#include "toolkit/ovCustomUIParam.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"

#include <cstring>
#include <memory>

namespace {

int noEntry(int, hostsdk::HostCallData*, hostsdk::HostReply*, hostsdk::HostParamDef**, hostsdk::HostWorld*, void*) {
    return 0;
}

// A plug whose one parameter is the given custom area.
class AreaPlug : public OrvalisPlug {
public:
    explicit AreaPlug(std::unique_ptr<ovParam> param) : OrvalisPlug(1) { list.push_back(std::move(param)); }
    const EffectParameterList& parameterList() const override { return list; }
    EffectParameterList list;
};

// A broker that answers at once, without the test host's journal: what is timed is the effect's side.
int benchRenderEngine(int32_t* engine) {
    *engine = 0;
    return 0;
}
int benchBackground(hostsdk::HostColor16* color) {
    *color = TestHost::kPanelColor;
    return 0;
}
int benchMouse(int32_t* x, int32_t* y) {
    *x = *y = 20;
    return 0;
}
int benchToScreen(int32_t x, int32_t y, int32_t* sx, int32_t* sy) {
    *sx = x + TestHost::kPanelScreenX;
    *sy = y + TestHost::kPanelScreenY;
    return 0;
}
int benchMainWindow(void** window) {
    *window = nullptr;
    return 0;
}
const hostsdk::AppSuiteV6 kBenchApp{benchRenderEngine, benchBackground, benchMouse, benchToScreen};
const hostsdk::UtilitySuiteV3 kBenchUtility{benchMainWindow};
int benchAcquire(void*, const char* name, int32_t version, const void** suite) {
    if (std::strcmp(name, hostsdk::kAppSuite) == 0)
        *suite = &kBenchApp;
    else if (std::strcmp(name, hostsdk::kUtilitySuite) == 0)
        *suite = &kBenchUtility;
    else
        *suite = panelDrawingSuite(name, version);
    return *suite != nullptr ? 0 : hostsdk::kErrBadCallbackParam;
}
int benchRelease(void*, const char*, int32_t) {
    return 0;
}
const hostsdk::HostSuiteBroker kBenchBroker{benchAcquire, benchRelease};

struct BenchHost {
    Composition composition;
    std::unique_ptr<TestHost> host;
    CommandContext context;
    BenchHost() {
        composition.width = composition.height = 64;
        host = std::make_unique<TestHost>(noEntry, composition);
        host->callData().effectRef = host.get();
        host->callData().suites = &kBenchBroker;
        context.inData = &host->callData();
        context.outData = &host->reply();
    }
};

hostsdk::HostEventExtra areaEvent(TestHost& host, hostsdk::CustomUIEventType type, int width, int height) {
    hostsdk::HostEventExtra event;
    event.context = host.panel().contextFor(1);
    event.type = type;
    event.window.paramIndex = 1;
    event.window.currentFrame = hostsdk::HostRect{8, 8, 8 + width, 8 + height};
    return event;
}

void BM_ButtonDrawBesideConversion(benchmark::State& state) {
    registerEffectResources();
    auto button =
        std::make_unique<ovPictureButtonParam>(AString::fromCString("Click To Edit"), 1, 1, ovParamBuild::effect);
    button->setPictureId(20809);
    button->setSize(175, 50);
    ovPictureButtonParam* param = button.get();
    AreaPlug plug(std::move(button));
    BenchHost bench;
    const ImageBuffer image(*param->picture());
    pairedtiming::runPaired(
        state,
        [&] {
            bench.host->panel().reset(200, 70, TestHost::kPanelColor);
            hostsdk::HostEventExtra event = areaEvent(*bench.host, hostsdk::CustomUIEventType::Draw, 175, 50);
            return pairedtiming::secondsOf([&] { drawCustomUI(bench.context, event, plug); });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                const HostPixelBuffer pixels = hostPixelsOf(image);
                benchmark::DoNotOptimize(pixels.bytes.data());
            });
        },
        51);
}
BENCHMARK(BM_ButtonDrawBesideConversion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DragsThroughTheHandlerBesideDirect(benchmark::State& state) {
    constexpr int kDrags = 1000;
    auto area = std::make_unique<ovWindowParam>(AString::fromCString("Control"), 1, 1, ovParamBuild::effect);
    std::unique_ptr<ovWindow> window(new ovWindow(ovRect(0, 0, 175, 50), nullptr, "control", {.windowless = true}));
    window->create();
    area->setWindow(window.get());
    AreaPlug plug(std::move(area));
    BenchHost bench;
    pairedtiming::runPaired(
        state,
        [&] {
            hostsdk::HostEventExtra press = areaEvent(*bench.host, hostsdk::CustomUIEventType::Click, 175, 50);
            press.window.mouseH = press.window.mouseV = 20;
            CustomUIMouseResult result;
            handleCustomUIMouseEvent(bench.context, press, plug, result);
            return pairedtiming::secondsOf([&] {
                for (int k = 0; k < kDrags; ++k) {
                    hostsdk::HostEventExtra drag = areaEvent(*bench.host, hostsdk::CustomUIEventType::Drag, 175, 50);
                    drag.window.mouseH = 10 + k % 150;
                    drag.window.mouseV = 20;
                    handleCustomUIMouseEvent(bench.context, drag, plug, result);
                }
            });
        },
        [&] {
            return pairedtiming::secondsOf([&] {
                for (int k = 0; k < kDrags; ++k) {
                    ovEvent move(window.get(), WM_MOUSEMOVE, 1, MAKELPARAM(10 + k % 150, 20));
                    window->onMouseMove(move);
                }
            });
        },
        51);
    forgetCustomUIMouseTarget(nullptr);
}
BENCHMARK(BM_DragsThroughTheHandlerBesideDirect)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
