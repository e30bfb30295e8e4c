// VellHelpDialog: the help picture with its two buttons.
#include "app/VellHelpDialog.h"

#include "app/HelpPage.h"

#include <cctype>
#include <string>

#include "foundation/SystemUtilities.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"

namespace {

// The buttons sit at the right edge of whatever rectangle the window is given.
constexpr int kButtonInset = 90;
constexpr int kButtonWidth = 85;
constexpr int kButtonHeight = 15;
constexpr int kCloseTop = 5;
constexpr int kDocsTop = 25;

ovRect buttonRect(int windowWidth, int top) {
    const int left = windowWidth - kButtonInset;
    return ovRect(left, top, left + kButtonWidth, top + kButtonHeight);
}

// Whether the address begins with "http://" or "https://", in any case. The address comes from the preferences
// file, so Online Docs takes only a web page: a local file or another kind of address could make the associated
// program run something of the file's choosing.
bool isWebAddress(const std::string& address) {
    for (const std::string scheme : {"http://", "https://"}) {
        if (address.size() <= scheme.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < scheme.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(address[i])) == scheme[i];
        if (same) return true;
    }
    return false;
}

} // namespace

VellHelpDialog::VellHelpDialog(const ovRect& rect, const char* title, int pictureId, std::string docsAddress)
    : ovWindow(rect, nullptr, title, {.initiallyVisible = false, .popup = true}), docsAddress_(std::move(docsAddress)) {
    create();
    // A picture resource of that id when the program has one; else the page set from the help text of that id.
    setBackgroundPicture(pictureId);
    if (backgroundPicture() == nullptr) {
        const std::string text = helpPageText(pictureId);
        if (!text.empty()) adoptBackgroundPicture(makeHelpPagePicture(rect.width(), rect.height(), text).release());
    }
    close_ =
        std::make_unique<ovButton>(buttonRect(rect.width(), kCloseTop), this, "Close", kCloseCommand, false, nullptr);
    docs_ = std::make_unique<ovButton>(buttonRect(rect.width(), kDocsTop), this, "Online Docs", kOnlineDocsCommand,
                                       false, nullptr);
    ovSetFocus(this);
    show();
}

VellHelpDialog::~VellHelpDialog() {
    close_.reset();
    docs_.reset();
}

bool VellHelpDialog::onCommand(ovEvent& event) {
    if (event.commandId == kCloseCommand) {
        ovQuit();
    } else if (event.commandId == kOnlineDocsCommand && isWebAddress(docsAddress_)) {
        // An address that cannot be opened is left as it is: the window stays either way.
        openWithShell(docsAddress_.c_str());
    }
    return false;
}

bool VellHelpDialog::onPaint(ovEvent& event) {
    ovWindow::onPaint(event);
    ovSetFocus(this);
    return false;
}

bool VellHelpDialog::onMouseUp(ovEvent&) {
    ovQuit();
    return true;
}
