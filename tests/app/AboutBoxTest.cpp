// The about box as it paints: each caption shows its text over the box's background, never a solid block.
#include "app/VellAboutDialog.h"
#include "platform/win/WinTesting.h"
#include "toolkit/ovCaption.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace kw = kinemora::win;

namespace {

int brightness(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
}

} // namespace

TEST(AboutBox, EachCaptionShowsItsTextOverTheBackground) {
    VellAboutDialog about(ovRect(0, 0, VellAboutDialog::kWidth, VellAboutDialog::kHeight), "", false, "1.0.0 test");
    about.show();
    about.invalidate();
    kw::dispatchPending();
    const kw::Capture shown = kw::captureWindow(about.nativeHandle());
    ASSERT_EQ(shown.width, VellAboutDialog::kWidth);
    ASSERT_GT(about.captionCount(), 2);
    for (int i = 0; i < about.captionCount(); ++i) {
        ovRect r;
        about.caption(i)->getBounds(r);
        std::map<std::uint32_t, int> counts;
        int dark = 0, total = 0;
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x) {
                const std::uint32_t pixel = shown.at(x, y);
                ++counts[pixel];
                ++total;
                if (brightness(pixel) < 3 * 96) ++dark;
            }
        // Text covers a small part of its line; the rest is the background, which is light.
        int commonest = 0;
        std::uint32_t background = 0;
        for (const auto& [pixel, count] : counts)
            if (count > commonest) commonest = count, background = pixel;
        EXPECT_GT(brightness(background), 3 * 96) << "caption " << i << " stands on a dark block";
        EXPECT_GT(dark, 10) << "caption " << i << " shows no text";
        EXPECT_LT(dark, total / 2) << "caption " << i << " is mostly dark";
    }
}
