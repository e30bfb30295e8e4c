#pragma once

#include "toolkit/ovControl.h"

// What an edit field takes at construction besides its rectangle, parent and id, named at the call:
// ovEditField(rect, parent, id, {.digitsOnly = true}).
struct ovEditFieldOptions {
    // Only "0" to "9", ".", "-" and backspace may be typed (paste takes anything).
    bool digitsOnly = false;
    // Enter inserts a line break instead of committing.
    bool multiLine = false;
    // Typed letters "a" to "z" become upper case.
    bool upperCase = false;
    // An empty text may be committed; otherwise an empty commit puts the saved text back.
    bool emptyAllowed = false;
    // A commit moves the focus away and back, and the focus loss reports the change.
    bool commitByRefocusing = false;
};

// The toolkit's one-line text and number entry. Unlike the other controls it is a window of the
// layer's edit class, whose procedure the field replaces with ovEditFieldProc: the field selects
// its whole text when it gets the focus, commits on Enter, Tab and focus loss, reverts on Escape,
// refuses characters in numeric fields and tells its owner about each of these.
//
// Notifications (command = the field's window id, kind 21): -12345 before a commit stores the text,
// 1 right after, 0 after 1, after a revert and after a focus loss that changed the text; 2 after a
// Tab; the field's handle (see fromHandle) on Ctrl+click. They go out whether or not the field is
// disabled.
//
// The field holds up to kTextSize - 1 characters: the window takes no more, and the saved and
// committed texts, reads and comparisons all see the whole of it.
class ovEditField : public ovControl {
public:
    static constexpr int kTextSize = 256;
    static constexpr int kCommitted = 1;

    ovEditField(const ovRect& rect, ovWindow* parent, int id, const ovEditFieldOptions& options = {});
    ~ovEditField() override;

    // Stored for the owner; the field neither clamps nor steps by them.
    virtual void setRange(double minimum, double maximum);
    virtual void setSteps(double step, double thirdStep, double largeStep);
    // Sets the window text and makes it the saved and committed text; no notification. Longer
    // texts are cut to kTextSize - 1 characters.
    virtual void setText(const char* text);
    virtual void setInt(int value);
    // "%g" of the value, "0" for 0.
    virtual void setDouble(double value);
    // Copies the window text into a buffer of `size` bytes; false when it had to be cut.
    virtual bool getText(char* buffer, int size) const;
    // The leading number of the text; 0 when there is none.
    virtual int getInt() const;
    virtual double getDouble() const;
    virtual void notifyChanged();
    virtual void commit();
    virtual void revert();
    virtual bool hasFocus() const;
    virtual void setNotifyOnFocusLoss(bool flag) { notifyOnFocusLoss_ = flag; }
    // A multi-line field refuses an Enter once its text holds this many line breaks.
    virtual void setLineLimit(int count);
    virtual int lineLimit() const { return lineLimitSet_ ? lineLimit_ : 0; }
    void onFocusLost() override;
    virtual void setSpaceToParent(bool flag) { spaceToParent_ = flag; }
    virtual bool spaceToParent() const { return spaceToParent_; }

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double step() const { return step_; }
    double largeStep() const { return largeStep_; }
    double thirdStep() const { return thirdStep_; }
    bool digitsOnly() const { return digitsOnly_; }
    const char* savedText() const { return savedText_; }
    const char* committedText() const { return committedText_; }
    // The 32-bit value a Ctrl+click sends, and the field it stands for (null once the field is gone).
    int handle() const { return handle_; }
    static ovEditField* fromHandle(int handle);
    // Gives the field's window the keyboard focus, unless disabled.
    void takeFocus();

    const char* className() const override { return "ovEditField"; }
    bool onKeyUp(ovEvent&) override { return true; }
    bool onPaint(ovEvent&) override;
    void redraw() override;
    void disable() override;
    void enable() override;
    bool isDisabled() const override;
    bool acceptFocusForward() override;
    bool acceptFocusBackward() override;
    void notifyOwner(int value, int kind) override;
    void resetState() override;

    // The procedure that replaces the edit window's own.
    static LRESULT ovEditFieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A typed character; answers what the window procedure answers.
    LRESULT typed(WPARAM c, LPARAM lParam);
    LRESULT typedTab(LPARAM lParam);
    LRESULT typedEnter(WPARAM c, LPARAM lParam);
    LRESULT filteredOn(WPARAM c, LPARAM lParam);
    void clickedWithControl();
    LRESULT passOn(UINT message, WPARAM wParam, LPARAM lParam);
    void readText(char* buffer) const;
    void selectAllLater();
    void focusTopLevel();
    int lineBreaks() const;

    WNDPROC previousProc_ = nullptr;
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    double step_ = 1.0;
    double largeStep_ = 10.0;
    double thirdStep_ = 1.0;
    bool digitsOnly_ = false;
    bool multiLine_ = false;
    bool upperCase_ = false;
    bool lineLimitSet_ = false;
    int lineLimit_ = 0;
    bool commitByRefocusing_ = false;
    bool notifyOnFocusLoss_ = false;
    bool emptyAllowed_ = false;
    char savedText_[kTextSize] = {};
    char committedText_[kTextSize] = {};
    bool spaceToParent_ = false;
    int handle_ = 0;
};
