// The display of tests and of runs without a screen: windows are shown nowhere, their pixels
// stay readable, and input comes from the test through the layer's injection functions.
#include "platform/win/DisplayBackend.h"

namespace kinemora::win {

namespace {

class HeadlessBackend final : public DisplayBackend {
public:
    const char* name() const override { return "headless"; }
    int screenWidth() const override { return 1920; }
    int screenHeight() const override { return 1080; }
    bool showsPixels() const override { return false; }
};

} // namespace

std::unique_ptr<DisplayBackend> makeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

} // namespace kinemora::win
