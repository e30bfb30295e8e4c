#pragma once

#include <cstdint>
#include <memory>

#include "foundation/DynArray.h"
#include "platform/win/WinTypes.h"
#include "toolkit/ovPoint.h"
#include "toolkit/ovRect.h"

class ovColor;
class ovDevice;
class ovEvent;
class ovPicture;
struct ovWindowPainting;
struct ovWindowToolTips;

// How a window is made, named at the call: ovWindow(bounds, parent, title, {.popup = true}).
struct ovWindowOptions {
    bool initiallyVisible = true;
    bool popup = false;
    bool mdi = false;
    // Keeps only a rectangle and draws into its host window (see ovWindow); a window inside a windowless host is
    // windowless too.
    bool windowless = false;
    bool reservedA = false;
    bool reservedB = false;
    bool resizable = false;
};

// A window made of one of the layer's own system classes ("EDIT") instead of the toolkit's class:
// the class, the styles it is created with, and nothing else of the toolkit's window set-up.
struct ovSystemWindowClass {
    const char* name = nullptr;
    DWORD style = 0;
    DWORD extendedStyle = 0;
};

// The base of every window, dialog, panel and control. A window either owns one native window
// or is windowless: it keeps only a rectangle and draws into the native window of its nearest
// windowed ancestor, its host window. The object is found from a native window through the
// window property "OVPROP". One thread runs all windows.
//
// A control overrides only the virtual members of the first block: what it is called, how it draws
// (onPaint), the events it answers and how it shows, hides and sizes itself. Everything after that
// block is the same for every window and not meant to be replaced. The tooltip and help texts live
// in ovWindowToolTips, the background and offscreen painting state in ovWindowPainting.
class ovWindow {
public:
    static constexpr int kTitleSize = 260;
    static constexpr int kToolTipSize = 1024;
    static constexpr int kHelpTextSize = 1024;

    // Does not create the native window: the owner calls create() afterwards.
    ovWindow(const ovRect& bounds, ovWindow* parent, const char* title, const ovWindowOptions& options = {});
    virtual ~ovWindow();
    ovWindow(const ovWindow&) = delete;
    ovWindow& operator=(const ovWindow&) = delete;

    // What a control overrides.
    // Identity: the class name, the id its owner knows it by, and whether it lights up under the mouse.
    virtual const char* className() const { return "ovWindow"; }
    virtual int id() const { return id_; }
    virtual bool highlightsOnHover() const { return false; }
    // Drawing: paints the client area; the base paints the background colour and picture.
    virtual bool onPaint(ovEvent& event);
    // Showing and sizing.
    virtual void show();
    virtual void hide();
    virtual bool onSize(ovEvent&) { return true; }
    // Events. An event handler answers whether the native default handling shall still run; the base
    // passes wheel and keys on to the parent.
    virtual bool onCommand(ovEvent&) { return true; }
    virtual bool onMouseDown(ovEvent& event);
    virtual bool onMouseUp(ovEvent&) { return true; }
    virtual bool onMouseMove(ovEvent& event);
    virtual bool onDoubleClick(ovEvent&) { return true; }
    virtual void onMouseEnter(void* arg);
    virtual void onMouseLeave(void* arg);
    // The window lost the keyboard focus: told once per loss, from the native focus message or, when a window
    // inside the same host takes the focus, from ovSetFocus.
    virtual void onFocusLost() {}
    // The window gained the keyboard focus: told once per gain, from the native focus message or, when the native
    // focus does not move (a window drawn in its host, or one that had the focus already), from ovSetFocus.
    virtual void onFocusGained() {}
    virtual bool onWheel(float dx, float dy);
    virtual bool onKeyDown(ovEvent& event);
    virtual bool onKeyUp(ovEvent& event);
    virtual bool onOtherMessage(ovEvent&) { return true; }
    virtual void onIdle() {}
    virtual void takeFocusHook(int) {}
    virtual void frameHook(int) {}
    // Puts the window's own state back to a new window's.
    virtual void resetState();

    // Texts
    const char* title() const { return title_; }
    void setTitle(const char* text);
    void setToolTip(const char* text);
    const char* toolTip() const;
    void setHelpText(const char* text);
    const char* helpText() const;
    // The native tip control, made now if the window has a tip and none yet.
    HWND toolTipHandle() const;
    // A pointer move over the window: a tip not made yet is made and told of the move, so that it shows as if it
    // had been there all along.
    void relayMoveToToolTip(UINT message, WPARAM wParam, LPARAM lParam);

    // The native window
    HWND nativeHandle() const;
    void setNativeHandle(HWND hwnd) { handle_ = hwnd; }
    void setParentHandle(HWND hwnd);
    void create();
    void makeResizable();
    void makePopup();
    void registerClasses();
    void unregisterClasses();
    DWORD extendedStyle() const;
    DWORD style() const;
    void windowClassName(char* buffer) const;
    void mdiWindowClassName(char* buffer) const;
    void captureMouse();
    void releaseMouse();
    void setWindowless(bool flag) { windowless_ = flag; }
    bool isWindowless() const { return windowless_; }
    bool isCreated() const { return created_; }
    bool isHidden() const;
    HINSTANCE instance() const { return instance_; }
    void attachToHostHandle(HWND hwnd, int x, int y);
    POINT hostOrigin() const { return hostOrigin_; }
    // Screen minus host-panel coordinates of a window drawn in a host's panel, for what the window places on the
    // screen itself (a menu, a tip).
    void setScreenOffset(int x, int y) { screenOffset_ = POINT{x, y}; }
    POINT screenOffset() const { return screenOffset_; }

    // Identity and owner's values
    int windowId() const { return id_; }
    void setId(int id) { id_ = id; }
    void setUserPair(int a, int b);
    int userValueA() const { return userPair_[0]; }
    int userValueB() const { return userPair_[1]; }

    // Children and parents
    ovWindow* parent() const { return parent_; }
    ovWindow* setParent(ovWindow* parent);
    void setParentAndBounds(const ovRect& rect, ovWindow* parent);
    void addChild(ovWindow* window);
    void removeChild(ovWindow* window);
    bool hasChildren() const { return !children_.isEmpty(); }
    const DynArray<ovWindow*>& children() const { return children_; }
    void forEachChild(void (*fn)(ovWindow*, void*), void* arg);
    ovWindow* childAt(int x, int y);
    ovWindow* hostWindow();

    // Geometry and placement
    void getClientRect(ovRect& rect) const;
    void getBounds(ovRect& rect) const { rect = bounds_; }
    void setBounds(const ovRect& rect);
    void setStoredBounds(const ovRect& rect) { bounds_ = rect; }
    void getBoundsInRoot(ovRect& rect, bool withHostOrigin);
    void reapplyBounds();
    void getScreenPosition(int& x, int& y) const;
    void getWindowSize(int& w, int& h) const;
    void getWindowRect(ovRect& rect) const;
    void getOrigin(ovPoint& point) const { point.set(0, 0); }
    void getContentOrigin(ovPoint& point) const { point.set(0, 0); }
    void offsetRectTo(ovRect& rect, ovWindow* other) const;
    void offsetPointTo(ovPoint& point, ovWindow* other) const;
    void offsetTo(ovPoint& point, ovWindow* other) const;
    void moveTo(int x, int y);
    void setClientSize(int w, int h);
    void centreOnScreen();
    void placeLowOnScreen();
    void moveOnScreen(int x, int y);
    bool centreOnCreate() const { return centreOnCreate_; }
    void setCentreOnCreate(bool flag) { centreOnCreate_ = flag; }
    // Rectangle centred on the primary screen.
    static void centreRectOnScreen(ovRect& rect);

    // Painting
    void invalidateNow();
    void invalidate() { needsRedraw_ = true; }
    void refresh() { needsRedraw_ = true; }
    bool needsRedraw() const { return needsRedraw_; }
    void setNeedsRedraw(bool flag) { needsRedraw_ = flag; }
    void clearNeedsRedrawTree();
    void redrawNow(bool force);
    bool onPaintInto(ovEvent& event);
    bool paintBackground(ovDevice& device);
    int measureText(const char* text, bool plainFont);
    void setBackgroundPicture(int resourceId);
    void adoptBackgroundPicture(ovPicture* picture);
    const ovPicture* backgroundPicture() const;
    void setBackgroundOffset(int x, int y);
    void getBackgroundOffset(int& x, int& y) const;
    void setBackgroundColor(const ovColor& color, bool applyToDescendants);
    const ovColor* backgroundColor() const;

    // Offscreen mode: windowless descendants of a host draw into one device context of the host.
    void setOffscreen(bool flag);
    bool isOffscreen() const;
    void setOffscreenContext(HDC dc, bool owns);
    HDC offscreenDC() const;
    void ensurePixelBuffer(int w, int h);
    // A top-down copy of the offscreen bitmap as blue, green, red, 255 pixels, kept by the window; null without
    // an offscreen bitmap. The copy's size goes to width and height when asked for.
    const std::uint8_t* readPixels(int* width = nullptr, int* height = nullptr);

    // Events every window answers alike
    void sendCommand(int command, int value, int kind);
    bool onCreate(ovEvent& event);
    // The native window is gone (the user closed it); the object lives on until its owner deletes it.
    virtual bool onDestroy(ovEvent&) { return true; }
    bool closeQuery(int, int) { return true; }
    void onActivateApp(bool) {}
    void onNoOp() {}
    void releaseCaches() {}
    void renderHook() {}
    void idleHook(void*) {}
    void broadcastIdle();
    bool acceptsHook(void*) { return true; }
    bool activateHook(void*) { return true; }
    bool repeatsMouseMove() const { return repeatsMouseMove_; }
    void setRepeatsMouseMove(bool flag) { repeatsMouseMove_ = flag; }

    // Dragging, which no plain window takes
    bool acceptsDrag(void*, void*) { return false; }
    bool dragOver(int, int) { return false; }
    bool dropItem(void*, void*, const char*) { return false; }
    bool dropWindow(ovWindow*, void*) { return false; }
    // The Edit menu's commands: the menu asks the focused window and its parents, and a window that handles them
    // answers for itself.
    virtual bool handlesEditCommands() { return false; }
    virtual bool canCopy() { return false; }
    virtual bool canPaste() { return false; }
    virtual bool cut() { return false; }
    virtual bool copy() { return false; }
    virtual bool paste(void*, bool) { return false; }
    virtual bool duplicate() { return false; }

protected:
    void setCreated(bool flag) { created_ = flag; }
    // Before create(): the native window shall be of this system class (the edit field's "EDIT").
    // Its procedure is the class's own; the owner subclasses it if it wants the messages.
    void useSystemClass(const ovSystemWindowClass& systemClass) { systemClass_ = systemClass; }
    bool usesSystemClass() const { return systemClass_.name != nullptr; }
    // The toolkit's own tooltip popup is created as one and keeps the texts it shows as its own.
    void markAsToolTipPopup() { isToolTip_ = true; }
    ovWindowToolTips& toolTipTexts();

private:
    void storeShownToolTip(const char* text);
    HWND ensureToolTipControl();
    void destroyToolTipControl();

    HWND handle_ = nullptr;
    ovWindow* parent_ = nullptr;
    POINT hostOrigin_;
    POINT screenOffset_{};
    char title_[kTitleSize] = {};
    ovRect bounds_;
    bool centreOnCreate_ = true;
    bool hasCapture_ = false;
    int id_ = 0;
    int userPair_[2] = {0, 0};
    bool isMDI_ = false;
    bool isPopup_ = false;
    bool isToolTip_ = false;
    bool windowlessHidden_ = false;
    bool windowless_ = false;
    bool initiallyVisible_ = true;
    bool repeatsMouseMove_ = false;
    bool resizable_ = false;
    bool isMDIChild_ = false;
    HINSTANCE instance_ = nullptr;
    DynArray<ovWindow*> children_{0, 10};
    bool created_ = false;
    bool needsRedraw_ = false;
    DWORD extraStyle_ = 0;
    ovSystemWindowClass systemClass_;
    bool reservedA_ = false;
    bool reservedB_ = false;
    // Made when a tip or help text is first set: most windows have none.
    std::unique_ptr<ovWindowToolTips> toolTips_;
    std::unique_ptr<ovWindowPainting> painting_;
};

// The object of a native window, through its "OVPROP" property, or null.
ovWindow* ovWindowFromHandle(HWND hwnd);
// The deepest window under the point (host pixels): the window's child there, that child's child there, and so on;
// the window itself when no child is there, null without a window.
ovWindow* ovWindowAtPoint(ovWindow* window, int x, int y);
// The object of the focused native window, or null; and its host window.
ovWindow* ovFocusedWindow();
ovWindow* ovFocusedHostWindow();
// Gives the focus to a window; the window that had it hears of the loss first.
void ovSetFocus(ovWindow* window);
int ovScreenWidth();
int ovScreenHeight();
// Turns one native message into an event for the window and calls its handler. Answers
// whether the window procedure shall still run the default procedure.
bool ovDispatchEvent(ovWindow* window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
LRESULT ovWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ovMDIWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The program-wide switch of tooltips (the "ShowToolTips" preference): off, no tooltips are kept.
void ovSetShowToolTips(bool on);
bool ovShowToolTips();
