// The shaded direction control: the arrow rendered from the preferences' "direction" scene over the
// backdrop, rendered again only when the angles or the size change, and kept for plain repaints; its tip
// lands where the rotation and the camera put it (tests/data/app/direction_tip_reference.txt, made by
// tools/make_direction_tip_reference.py).
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/OrvalisApp.h"
#include "app/VellDirectionControl.h"
#include "foundation/RGBAColor.h"
#include "platform/win/WinTesting.h"
#include "render/image/ImageBuffer.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

std::vector<uint8_t> bytesOf(const ovPicture* picture) {
    std::vector<uint8_t> out;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const uint8_t* p = picture->pixelAddress(x, y);
            out.insert(out.end(), p, p + 3);
        }
    return out;
}

uint32_t rgbAt(const ovPicture* picture, int x, int y) {
    const uint8_t* p = picture->pixelAddress(x, y);
    return static_cast<uint32_t>(p[2] << 16 | p[1] << 8 | p[0]);
}

// The backdrop's colour where the render leaves it uncovered, in the picture's 0xRRGGBB.
uint32_t backdropAt(const ImageBuffer& backdrop, int x, int y) {
    RGBAColor c;
    if (backdrop.getPixel(x, y, c) != 0) return 0;
    const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

struct TipCase {
    int form = 0;
    double a = 0.0, b = 0.0;
    int column = 0, row = 0;
    double towardsX = 0.0, towardsY = 0.0;
};

std::vector<TipCase> tipCases() {
    std::ifstream in(KINEMORA_TEST_DATA "/app/direction_tip_reference.txt");
    std::vector<TipCase> cases;
    TipCase c;
    while (in >> c.form >> c.a >> c.b >> c.column >> c.row >> c.towardsX >> c.towardsY) cases.push_back(c);
    return cases;
}

void paint(ovWindow& window) {
    window.invalidateNow();
    kw::dispatchPending();
}

struct DirectionControl : ::testing::Test {
    void SetUp() override {
        char pattern[] = "/tmp/kinemora-direction-XXXXXX";
        folder = mkdtemp(pattern);
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        // A 64-pixel render gains nothing from a team; on a loaded machine a team only waits on itself.
        omp_set_num_threads(1);
        app = std::make_unique<OrvalisApp>();
        ASSERT_TRUE(app->initialize());
        owner = std::make_unique<ovWindow>(ovRect(0, 0, 200, 200), nullptr, "owner", ovWindowOptions{.popup = true});
        owner->create();
        owner->show();
    }
    void TearDown() override {
        owner.reset();
        app.reset();
        fs::remove_all(folder);
        if (oldConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    }
    std::string folder;
    std::string oldConfig;
    std::unique_ptr<OrvalisApp> app;
    std::unique_ptr<ovWindow> owner;
};

} // namespace

TEST_F(DirectionControl, AnExposeRepaintsTheKeptPictureWithoutRendering) {
    VellDirectionControl control("Light", ovRect(0, 0, 64, 64), owner.get(), 5, 30, 40, true);
    paint(control);
    ASSERT_EQ(control.renderCount(), 1);
    const std::vector<uint8_t> first = bytesOf(control.shadedPicture());
    for (int i = 0; i < 3; ++i) paint(control);
    EXPECT_EQ(control.renderCount(), 1);
    EXPECT_EQ(bytesOf(control.shadedPicture()), first);
    // New angles, or a new size, render again.
    control.setAngles(-20, 10);
    paint(control);
    EXPECT_EQ(control.renderCount(), 2);
    control.setBounds(ovRect(0, 0, 48, 48));
    paint(control);
    EXPECT_EQ(control.renderCount(), 3);
    EXPECT_EQ(control.shadedPicture()->width(), 48);
    // Away from the backdrop's own size the arrow sits on the backdrop's grey, not on black.
    EXPECT_EQ(rgbAt(control.shadedPicture(), 0, 0), 0x8C8C8Cu);
}

TEST_F(DirectionControl, TheArrowIsRenderedOverTheBackdropAndTurnsWithTheAngle) {
    VellDirectionControl flat("Bend", ovRect(0, 0, 64, 64), owner.get(), 5, 0, 0, false);
    paint(flat);
    const std::vector<uint8_t> atZero = bytesOf(flat.shadedPicture());
    // Outside the disc the backdrop shows through.
    EXPECT_EQ(rgbAt(flat.shadedPicture(), 0, 0), 0x8C8C8Cu);
    flat.setAngles(90, 0);
    paint(flat);
    EXPECT_NE(bytesOf(flat.shadedPicture()), atZero);
    EXPECT_EQ(rgbAt(flat.shadedPicture(), 0, 0), 0x8C8C8Cu);
}

TEST_F(DirectionControl, TheArrowTipLandsWhereTheRotationAndTheCameraPutIt) {
    const std::vector<TipCase> cases = tipCases();
    ASSERT_EQ(cases.size(), 9u);
    VellDirectionControl control("Light", ovRect(0, 0, 64, 64), owner.get(), 5, 0, 0, true);
    VellDirectionControl flat("Bend", ovRect(0, 0, 64, 64), owner.get(), 6, 0, 0, false);
    const std::unique_ptr<ImageBuffer> backdrop =
        ImageBuffer::fromResource(VellDirectionControl::kBackgroundPicture, false);
    ASSERT_TRUE(backdrop);
    ASSERT_EQ(backdrop->width(), 64);
    for (const TipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << " A " << c.a << " B " << c.b);
        VellDirectionControl& shown = c.form == 1 ? control : flat;
        shown.setAngles(c.a, c.b);
        paint(shown);
        const ovPicture* picture = shown.shadedPicture();
        // The arrow's farthest pixel along the way it points is its tip.
        int tipX = -1, tipY = -1;
        double farthest = -1e9;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                if (rgbAt(picture, x, y) == backdropAt(*backdrop, x, y)) continue;
                const double along = (x + 0.5) * c.towardsX + (y + 0.5) * c.towardsY;
                if (along > farthest) {
                    farthest = along;
                    tipX = x;
                    tipY = y;
                }
            }
        EXPECT_NEAR(tipX, c.column, 1);
        EXPECT_NEAR(tipY, c.row, 1);
    }
}
