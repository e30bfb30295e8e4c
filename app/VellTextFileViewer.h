#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/ovTabbedWindow.h"

class ovButton;
class ovPicture;
class ovTextList;

// A text file shown read-only in a resizable top-level window: its lines wrapped at 70 columns in a scrolling
// list, a Close button that ends the modal loop the caller runs, and a Save... button that writes the shown
// lines to a text file of the user's choice. The text never changes after construction.
class VellTextFileViewer : public ovTabbedWindow {
public:
    static constexpr int kCloseCommand = 2;
    static constexpr int kSaveCommand = 3;
    static constexpr int kListCommand = 4;

    VellTextFileViewer(const ovRect& rect, ovWindow* parent, const char* title, const char* path);
    // A viewer of lines read by the caller's own rules (the installer reads its texts by its own).
    VellTextFileViewer(const ovRect& rect, ovWindow* parent, const char* title, std::vector<std::string> lines);
    ~VellTextFileViewer() override;

    const char* className() const override { return "VellTextFileViewer"; }
    bool onSize(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    bool onMouseDown(ovEvent&) override { return true; }
    bool onMouseMove(ovEvent&) override { return true; }
    bool onMouseUp(ovEvent& event) override;
    bool onKeyDown(ovEvent&) override { return true; }

    const std::vector<std::string>& displayLines() const { return lines_; }
    ovTextList* textList() const { return list_.get(); }
    ovButton* closeButton() const { return close_.get(); }
    ovButton* saveButton() const { return save_.get(); }
    // Writes the display lines, each ended by a line feed, to the file, replacing it only once complete:
    // 0, or -1 with the reason in message.
    int writeLines(const char* path, std::string& message) const;

private:
    void layOut(const ovRect& client);
    void saveAs();

    std::vector<std::string> lines_;
    std::unique_ptr<ovTextList> list_;
    std::unique_ptr<ovButton> close_;
    std::unique_ptr<ovButton> save_;
    std::unique_ptr<ovPicture> footer_;
};

// A viewer of the file in the rectangle, without parent window, shown and run modally until it is closed.
void showTextFileModally(const ovRect& rect, const char* title, const char* path);
