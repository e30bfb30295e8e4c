#pragma once

#include <cstdint>

#include "foundation/DynArray.h"
#include "platform/win/WinTypes.h"
#include "toolkit/ovPoint.h"
#include "toolkit/ovRect.h"

class ovColor;
class ovDevice;
class ovEvent;
class ovPicture;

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

// The base of every window, dialog, panel and control. A window either owns one native window
// or is windowless: it keeps only a rectangle and draws into the native window of its nearest
// windowed ancestor, its host window. The object is found from a native window through the
// window property "OVPROP". One thread runs all windows.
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

    virtual void setWindowless(bool flag) { windowless_ = flag; }
    virtual void setToolTip(const char* text);
    virtual const char* toolTip() const { return toolTip_; }
    virtual void setHelpText(const char* text);
    virtual const char* helpText() const { return helpText_; }
    virtual bool highlightsOnHover() const { return false; }
    virtual HWND nativeHandle() const;
    virtual void setNativeHandle(HWND hwnd) { handle_ = hwnd; }
    virtual void setParentAndBounds(const ovRect& rect, ovWindow* parent);
    virtual const char* className() const { return "ovWindow"; }
    virtual void getClientRect(ovRect& rect) const;
    virtual void getBounds(ovRect& rect) const { rect = bounds_; }
    virtual void setBounds(const ovRect& rect);
    virtual void setStoredBounds(const ovRect& rect) { bounds_ = rect; }
    virtual void getScreenPosition(int& x, int& y) const;
    virtual void getWindowSize(int& w, int& h) const;
    virtual void invalidateNow();
    virtual void invalidate() { needsRedraw_ = true; }
    virtual void refresh() { needsRedraw_ = true; }
    virtual void moveTo(int x, int y);
    virtual void setClientSize(int w, int h);
    virtual void centreOnScreen();
    virtual void onNoOp() {}
    virtual void placeLowOnScreen();
    virtual void moveOnScreen(int x, int y);
    virtual void setBackgroundPicture(int resourceId);
    virtual void adoptBackgroundPicture(ovPicture* picture);
    virtual void sendCommand(int command, int value, int kind);
    virtual const char* title() const { return title_; }
    virtual void setTitle(const char* text);
    virtual void takeFocusHook(int) {}
    virtual void renderHook() {}
    virtual void show();
    virtual void hide();
    virtual void frameHook(int) {}
    virtual bool onCommand(ovEvent&) { return true; }
    virtual ovWindow* parent() const { return parent_; }
    virtual ovWindow* setParent(ovWindow* parent);
    virtual int id() const { return id_; }
    virtual int windowId() const { return id_; }
    virtual void getOrigin(ovPoint& point) const { point.set(0, 0); }
    virtual void getContentOrigin(ovPoint& point) const { point.set(0, 0); }
    virtual ovWindow* childAt(int x, int y);
    virtual ovWindow* hostWindow();
    virtual bool acceptsDrag(void*, void*) { return false; }
    virtual bool dragOver(int, int) { return false; }
    virtual bool dropItem(void*, void*, const char*) { return false; }
    virtual bool dropWindow(ovWindow*, void*) { return false; }
    virtual void getWindowRect(ovRect& rect) const;
    virtual void offsetRectTo(ovRect& rect, ovWindow* other) const;
    virtual void offsetPointTo(ovPoint& point, ovWindow* other) const;
    virtual void offsetTo(ovPoint& point, ovWindow* other) const;
    virtual void forEachChild(void (*fn)(ovWindow*, void*), void* arg);
    virtual bool isHidden() const;
    virtual bool acceptsHook(void*) { return true; }
    virtual bool activateHook(void*) { return true; }
    virtual bool onCreate(ovEvent& event);
    virtual bool onPaint(ovEvent& event);
    virtual bool onPaintInto(ovEvent& event);
    virtual bool onDestroy(ovEvent&) { return true; }
    virtual bool onSize(ovEvent&) { return true; }
    virtual bool closeQuery(int, int) { return true; }
    virtual bool onDoubleClick(ovEvent&) { return true; }
    virtual bool onMouseDown(ovEvent& event);
    virtual void onFocusGained() {}
    virtual void onFocusLost() {}
    virtual void onActivateApp(bool) {}
    virtual void releaseCaches() {}
    virtual bool onMouseUp(ovEvent&) { return true; }
    virtual bool onMouseMove(ovEvent& event);
    virtual void onMouseEnter(void* arg);
    virtual void onMouseLeave(void* arg);
    virtual bool onWheel(float dx, float dy);
    virtual bool onKeyDown(ovEvent& event);
    virtual bool onKeyUp(ovEvent& event);
    virtual bool handlesEditCommands() { return false; }
    virtual bool canCopy() { return false; }
    virtual bool canPaste() { return false; }
    virtual bool cut() { return false; }
    virtual bool copy() { return false; }
    virtual bool paste(void*, bool) { return false; }
    virtual bool duplicate() { return false; }
    virtual bool onOtherMessage(ovEvent&) { return true; }
    virtual void create();
    virtual void makeResizable();
    virtual void makePopup();
    virtual void setId(int id) { id_ = id; }
    virtual void setBackgroundOffset(int x, int y);
    virtual void getBackgroundOffset(int& x, int& y) const;
    virtual void setBackgroundColor(const ovColor& color, bool applyToDescendants);
    virtual const ovColor* backgroundColor() const { return backgroundColor_; }
    virtual void onIdle() {}
    virtual void idleHook(void*) {}
    virtual void setParentHandle(HWND hwnd);
    virtual void setUserPair(int a, int b);
    virtual int userValueA() const { return userPair_[0]; }
    virtual int userValueB() const { return userPair_[1]; }
    virtual void registerClasses();
    virtual void unregisterClasses();
    virtual DWORD extendedStyle() const;
    virtual DWORD style() const;
    virtual void windowClassName(char* buffer) const;
    virtual void mdiWindowClassName(char* buffer) const;
    virtual void captureMouse();
    virtual void releaseMouse();
    virtual void resetState();

    // Children and geometry
    void addChild(ovWindow* window);
    void removeChild(ovWindow* window);
    bool hasChildren() const { return !children_.isEmpty(); }
    const DynArray<ovWindow*>& children() const { return children_; }
    void getBoundsInRoot(ovRect& rect, bool withHostOrigin);
    bool isWindowless() const { return windowless_; }
    bool isCreated() const { return created_; }
    bool needsRedraw() const { return needsRedraw_; }
    bool repeatsMouseMove() const { return repeatsMouseMove_; }
    void setRepeatsMouseMove(bool flag) { repeatsMouseMove_ = flag; }
    bool centreOnCreate() const { return centreOnCreate_; }
    void setCentreOnCreate(bool flag) { centreOnCreate_ = flag; }
    HWND toolTipHandle() const { return toolTipHandle_; }
    const ovPicture* backgroundPicture() const { return backgroundPicture_; }
    HINSTANCE instance() const { return instance_; }

    // Painting
    bool paintBackground(ovDevice& device);
    void redrawNow(bool force);
    void setNeedsRedraw(bool flag) { needsRedraw_ = flag; }
    void clearNeedsRedrawTree();
    void reapplyBounds();
    void broadcastIdle();
    int measureText(const char* text, bool plainFont);
    void attachToHostHandle(HWND hwnd, int x, int y);
    POINT hostOrigin() const { return hostOrigin_; }

    // Offscreen mode: windowless descendants of a host draw into one device context of the host.
    void setOffscreen(bool flag) { offscreen_ = flag; }
    bool isOffscreen() const { return offscreen_; }
    void setOffscreenContext(HDC dc, bool owns);
    HDC offscreenDC() const { return offscreenDC_; }
    void ensurePixelBuffer(int w, int h);
    const std::uint8_t* readPixels();

    // Rectangle centred on the primary screen.
    static void centreRectOnScreen(ovRect& rect);

protected:
    void setCreated(bool flag) { created_ = flag; }

private:
    void storeShownToolTip(const char* text);
    void destroyToolTipControl();

    HWND handle_ = nullptr;
    ovWindow* parent_ = nullptr;
    POINT hostOrigin_;
    char title_[kTitleSize] = {};
    ovRect bounds_;
    char toolTip_[kToolTipSize] = {};
    char helpText_[kHelpTextSize] = {};
    bool centreOnCreate_ = true;
    bool hasCapture_ = false;
    int id_ = 0;
    int backgroundPictureId_ = 0;
    ovPicture* backgroundPicture_ = nullptr;
    int userPair_[2] = {0, 0};
    POINT backgroundOffset_;
    bool isMDI_ = false;
    bool isPopup_ = false;
    bool isToolTip_ = false;
    bool windowlessHidden_ = false;
    bool windowless_ = false;
    bool initiallyVisible_ = true;
    bool repeatsMouseMove_ = false;
    bool resizable_ = false;
    ovColor* backgroundColor_ = nullptr;
    bool isMDIChild_ = false;
    HINSTANCE instance_ = nullptr;
    DynArray<ovWindow*> children_{0, 10};
    HDC offscreenDC_ = nullptr;
    bool ownsOffscreenDC_ = false;
    HWND toolTipHandle_ = nullptr;
    bool created_ = false;
    bool needsRedraw_ = false;
    bool offscreen_ = false;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    std::uint8_t* pixels_ = nullptr;
    HBITMAP offscreenBitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    void* offscreenBits_ = nullptr;
    DWORD extraStyle_ = 0;
    bool reservedA_ = false;
    bool reservedB_ = false;

    friend class ovToolTipWindow;
};

// The object of a native window, through its "OVPROP" property, or null.
ovWindow* ovWindowFromHandle(HWND hwnd);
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
