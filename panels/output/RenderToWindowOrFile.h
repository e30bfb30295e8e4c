#pragma once

#include <string>

#include "panels/output/VellRenderWindow.h"

class VellSceneManager;
class VellSceneRenderer;
class VellTrackManager;
class VellSceneView;
class MovieWriter;

// What the render driver asks of the application around it: the windows' titles, the list of render windows,
// the 3D Preview, messages and the bell. The application fills it; tests fill it with their own.
class RenderOutputHost : public RenderWindowList {
public:
    // False in the plug-ins, where the host renders the output itself.
    virtual bool standalone() const = 0;
    // The set-up window's title: the base name of Render Frame's windows and the default file name of a movie.
    virtual std::string frameWindowTitle() const = 0;
    virtual std::string mainWindowTitle() const = 0;
    virtual void setMainWindowTitle(const char* title) = 0;
    virtual void addRenderWindow(ovWindow* window) = 0;
    virtual void removeRenderWindow(ovWindow* window) = 0;
    virtual bool listsRenderWindow(const ovWindow* window) const = 0;
    virtual int renderWindowCount() const = 0;
    virtual void setDocumentWindowTitle(ovWindow* window, const char* title) = 0;
    // The 3D Preview's refresh (level 0 full, 1 lighter); nothing without it.
    virtual void previewSelectionChanged(int level) = 0;
    virtual void menusChanged() = 0;
    virtual void showMessage(const char* text) = 0;
    // The end of a movie that wrote every frame: two warning beeps 300 ms apart.
    virtual void movieEndBeeps() = 0;
    // Each movie's writer before its file is made; the tests set failures here.
    virtual void prepareMovieWriter(MovieWriter&) {}
    // Before the frames render: the tracks take the order the open Object List shows.
    virtual void beforeRender() {}
};

// The Output panel's side of a render: its rendering flag (clearing it is Stop), its button texts, its redraw.
class RenderStarter {
public:
    virtual ~RenderStarter() = default;
    virtual bool rendering() const = 0;
    virtual void setRendering(bool on) = 0;
    virtual void restoreButtonTexts() = 0;
    virtual void redrawPanel() = 0;
    // The Render Movie button, pumped while a frame renders so that Stop still reaches the panel; may be null.
    virtual ovWindow* movieButton() const = 0;
};

struct RenderDriverContext {
    VellSceneManager* scenes = nullptr;
    VellTrackManager* tracks = nullptr;
    RenderOutputHost* host = nullptr;
};

// The render modes of renderToWindowOrFile.
enum RenderMode { kRenderTestMode = 0, kRenderOutputMode = 1 };

// Render Frame (output mode, single frame): the current frame into a new render window that stays open.
// Render Movie (output mode, the frame range): the frames into one render window and a numbered picture
// sequence chosen in the Save dialog. Each frame renders with every render setting of the project. Stop,
// Escape and closing the render window end the render after the current frame; a renderer failure or a file
// that cannot be written ends it with a message. The time, the main window's title and the preview are
// restored however it ends, and the panel leaves its rendering state.
// Render Test (test mode with a view): the current frame as the view's camera sees it, fitted to the view and
// shown in it as a still picture. Test mode without a view renders as the output mode does.
void renderToWindowOrFile(RenderStarter& panel, const RenderDriverContext& context, int mode, bool singleFrame,
                          VellSceneView* view = nullptr);

// Texts the driver shows, for the tests to know them.
namespace renderdriver {
inline constexpr char kUnableToWrite[] = "\rUnable to write to:\r  %s\r\rPlease try again.";
inline constexpr char kWidthRange[] = "\rRender width must be between %d and %d";
inline constexpr char kHeightRange[] = "\rRender height must be between %d and %d";
inline constexpr int kSmallestSize = 1;
inline constexpr int kLargestSize = 4096;
// The picture kinds of the Save dialog, in its order: Targa, PNG, JPEG, JPEG 2000, BMP, TIFF.
inline constexpr int kPictureKinds[6] = {7, 10, 8, 11, 9, 13};
} // namespace renderdriver
