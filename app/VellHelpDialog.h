#pragma once

#include <memory>
#include <string>

#include "toolkit/ovWindow.h"

class ovButton;

// The help window: a picture with a Close button and an Online Docs button at its top right. A click on the
// picture or Close ends its modal loop; Online Docs opens the online documentation and leaves it open.
class VellHelpDialog : public ovWindow {
public:
    static constexpr int kCloseCommand = 1;
    static constexpr int kOnlineDocsCommand = 2;

    // The documentation's address is a setting of the preferences; an empty one opens nothing.
    VellHelpDialog(const ovRect& rect, const char* title, int pictureId, std::string docsAddress);
    ~VellHelpDialog() override;

    const char* className() const override { return "VellHelpDialog"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;

    // Whether it found a page to show, a picture or a help text of its picture's id.
    bool hasPage() const { return backgroundPicture() != nullptr; }
    ovButton* closeButton() const { return close_.get(); }
    ovButton* docsButton() const { return docs_.get(); }

private:
    std::string docsAddress_;
    std::unique_ptr<ovButton> close_;
    std::unique_ptr<ovButton> docs_;
};
