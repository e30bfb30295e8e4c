#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "panels/output/RenderToWindowOrFile.h"

class OrvalisApp;

// The application's side of the renders: the set-up window's titles, the application's list of render windows
// (with the Window menu), the 3D Preview, the alerts and the bell. Render windows the user closed wait here until
// the next idle moment or the application's end, so that no window is freed while its own close still runs and
// none is freed twice.
class AppRenderOutput : public RenderOutputHost {
public:
    explicit AppRenderOutput(OrvalisApp& app) : app_(app) {}
    ~AppRenderOutput() override;

    bool standalone() const override;
    std::string frameWindowTitle() const override;
    std::string mainWindowTitle() const override;
    void setMainWindowTitle(const char* title) override;
    void addRenderWindow(ovWindow* window) override;
    void removeRenderWindow(ovWindow* window) override;
    bool listsRenderWindow(const ovWindow* window) const override;
    int renderWindowCount() const override;
    void setDocumentWindowTitle(ovWindow* window, const char* title) override;
    void previewSelectionChanged(int level) override;
    void menusChanged() override;
    void showMessage(const char* text) override;
    void movieEndBeeps() override;
    void prepareMovieWriter(MovieWriter& writer) override;
    void renderWindowClosed(ovWindow* window) override;
    void retitleRenderWindow(ovWindow* window, const char* title) override;
    void renderWindowActivated(ovWindow* window) override;
    void beforeRender() override;

    // Frees the windows the user closed.
    void freeClosedWindows();
    int closedWindowsWaiting() const { return static_cast<int>(closed_.size()); }
    // What is done to each movie's writer before its file is made (the tests make frames fail); nothing by default.
    std::function<void(MovieWriter&)> movieWriterSetUp;
    int movieEndBeepCount() const { return endBeeps_; }

private:
    OrvalisApp& app_;
    std::vector<std::unique_ptr<ovWindow>> closed_;
    int endBeeps_ = 0;
};
