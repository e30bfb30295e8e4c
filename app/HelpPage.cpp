// HelpPage: the help text set on the help window's picture.
#include "app/HelpPage.h"

#include <sstream>

#include "platform/win/WinGdi.h"
#include "platform/win/WinResources.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovFont.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovRect.h"

namespace {

// Reads help text from a resource compiled into the program and paints it, line by line, into a
// 32-bit picture. The two steps are independent: the text goes from one to the other only through
// the caller. The drawing device works on the picture's own bitmap, so the finished page needs no
// copying afterwards.
constexpr int kMargin = 24;
// Room on the right for the Close and Online Docs buttons above the text.
constexpr int kTopMargin = 48;
constexpr int kBodyLine = 18;
constexpr int kHeadingLine = 26;
constexpr int kHeadingGap = 8;
constexpr int kBodyHeight = 10;
constexpr int kHeadingHeight = 12;
constexpr int kSheetPreset = 0; // the interface's light face
constexpr int kRulePreset = 3;  // the panels' dark grey

// Lends the picture's bitmap to the device by reference, so the picture must outlive this holder.
class SectionOf : public ovDevice::BitmapHolder {
public:
    explicit SectionOf(const ovPicture& picture) : picture_(picture) {}
    HBITMAP bitmap() const override { return picture_.sectionBitmap(); }

private:
    const ovPicture& picture_;
};

} // namespace

std::string helpPageText(int resourceId) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(resourceId), RT_RCDATA);
    if (found == nullptr) return {};
    const void* bytes = LockResource(LoadResource(nullptr, found));
    if (bytes == nullptr) return {};
    // The resource carries its length separately, so the size is passed on instead of relying on a
    // terminating zero.
    return std::string(static_cast<const char*>(bytes), SizeofResource(nullptr, found));
}

std::unique_ptr<ovPicture> makeHelpPagePicture(int width, int height, const std::string& text) {
    auto picture = std::make_unique<ovPicture>(width, height, 32);
    const SectionOf section(*picture);
    ovDevice device(section);
    device.fillRect(ovRect(0, 0, width, height), ovBrush(ovColor(kSheetPreset)));
    // With a transparent background the letters leave the sheet colour around them untouched.
    SetBkMode(device.dc(), TRANSPARENT);
    SetTextColor(device.dc(), RGB(0, 0, 0));
    ovFont body("MS Sans Serif", kBodyHeight, false, false);
    ovFont heading("MS Sans Serif", kHeadingHeight, true, false);
    std::istringstream lines(text);
    std::string line;
    int top = kTopMargin;
    while (std::getline(lines, line)) {
        const bool isHeading = !line.empty() && line[0] == '#';
        if (isHeading) {
            line.erase(0, 1);
            // The gap comes before the fit test, so it counts against the room left. A heading
            // first on the page moves from 48 to 56, has its rule at 74 and puts the next line at
            // 82.
            top += kHeadingGap;
        }
        const int lineHeight = isHeading ? kHeadingLine : kBodyLine;
        // The first line that does not fit ends the page, even if a shorter one follows. At height
        // 400 the limit is 376, which leaves room for 18 body lines from 48 on.
        if (top + lineHeight > height - kMargin) break;
        ovFont& font = isHeading ? heading : body;
        font.select(&device);
        device.drawText(line.c_str(), ovRect(kMargin, top, width - kMargin, top + lineHeight), 0, false);
        font.deselect();
        if (isHeading)
            device.fillRect(ovRect(kMargin, top + kHeadingHeight + 6, width - kMargin, top + kHeadingHeight + 7),
                            ovBrush(ovColor(kRulePreset)));
        top += lineHeight;
    }
    return picture;
}
