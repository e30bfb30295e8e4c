/*
 * Carries what the renders ask for to the application, its frame window and the open panels. A
 * render window enters the application's list through addRenderWindow; when it closes, it leaves
 * that list and its ownership passes to closed_. It is destroyed later, by the next
 * addRenderWindow, a call to freeClosedWindows or the destructor. Requests that need a frame
 * manager, a window or a panel do nothing when it is absent.
 */
#include "app/AppRenderOutput.h"

#include "app/ObjectPanels.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "foundation/BusyCursor.h"
#include "panels/VellObjectPanels.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovFrameWindow.h"

#include <algorithm>
#include <chrono>
#include <thread>

AppRenderOutput::~AppRenderOutput() {
    freeClosedWindows();
}

bool AppRenderOutput::standalone() const {
    return app_.standalone();
}

std::string AppRenderOutput::frameWindowTitle() const {
    VellFrameManager* frames = app_.frameManager();
    ovFrameWindow* frame = frames != nullptr ? frames->frameWindow() : nullptr;
    return frame != nullptr ? frame->title() : std::string();
}

std::string AppRenderOutput::mainWindowTitle() const {
    return frameWindowTitle();
}

void AppRenderOutput::setMainWindowTitle(const char* title) {
    VellFrameManager* frames = app_.frameManager();
    ovFrameWindow* frame = frames != nullptr ? frames->frameWindow() : nullptr;
    if (frame == nullptr) return;
    frame->setTitle(title);
    // The desktop shows the native window's own text.
    if (frame->nativeHandle() != nullptr) SetWindowTextA(frame->nativeHandle(), title);
}

void AppRenderOutput::addRenderWindow(ovWindow* window) {
    freeClosedWindows();
    app_.addRenderWindow(window);
}

void AppRenderOutput::removeRenderWindow(ovWindow* window) {
    app_.removeRenderWindow(window);
}

bool AppRenderOutput::listsRenderWindow(const ovWindow* window) const {
    const std::vector<ovWindow*>& windows = app_.renderWindows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

int AppRenderOutput::renderWindowCount() const {
    return static_cast<int>(app_.renderWindows().size());
}

void AppRenderOutput::setDocumentWindowTitle(ovWindow* window, const char* title) {
    app_.setRenderWindowTitle(window, title);
    // The native text is taken from window->title() after the application has set it, not from the
    // argument, so both show the same text.
    if (window != nullptr && window->nativeHandle() != nullptr) SetWindowTextA(window->nativeHandle(), window->title());
}

void AppRenderOutput::previewSelectionChanged(int level) {
    tellSelectionChanged(setup_panels::k3DPreview, level);
}

void AppRenderOutput::menusChanged() {
    if (VellFrameManager* frames = app_.frameManager()) frames->rebuildWindowMenu();
}

void AppRenderOutput::showMessage(const char* text) {
    ovMessageBox(text, nullptr);
}

void AppRenderOutput::prepareMovieWriter(MovieWriter& writer) {
    // Calling an empty std::function throws, hence the test.
    if (movieWriterSetUp) movieWriterSetUp(writer);
}

void AppRenderOutput::movieEndBeeps() {
    ++endBeeps_;
    warningBeep();
    // The pause keeps the two bells apart and blocks the calling thread for 300 ms; the pair
    // counts as one in endBeeps_.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    warningBeep();
}

void AppRenderOutput::renderWindowClosed(ovWindow* window) {
    // A second report for the same window finds it no longer listed and stops here. Otherwise
    // closed_ would own the pointer twice and delete it twice.
    if (window == nullptr || !listsRenderWindow(window)) return;
    // Taken off the list first, so the list does not keep a pointer to a window waiting to be
    // freed.
    app_.removeRenderWindow(window);
    closed_.emplace_back(window);
}

void AppRenderOutput::retitleRenderWindow(ovWindow* window, const char* title) {
    setDocumentWindowTitle(window, title);
}

void AppRenderOutput::renderWindowActivated(ovWindow* window) {
    app_.renderWindowToFront(window);
}

void AppRenderOutput::freeClosedWindows() {
    closed_.clear();
}

void AppRenderOutput::beforeRender() {
    if (auto* list = findOpenPanel<VellObjectListPanel>(setup_panels::kObjectList)) list->syncTrackOrder();
}
