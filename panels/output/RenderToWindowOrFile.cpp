/*
 * Carries a render from the panel's request to a window and, for a frame range, to a movie or
 * numbered pictures. renderToWindowOrFile settles the frame range and the destination, then hands
 * both to a FrameLoop. Its run method renders each frame, puts it into the render window and
 * writes the file from the picture that window holds, so showing comes before writing. The panel's
 * rendering flag, the polled abort state and stop_ can each end the loop between these steps.
 * finish has to follow run, as it closes the movie's window and completes its file, and endSteps
 * then gives time and panel back.
 */
#include "panels/output/RenderToWindowOrFile.h"

#include "animation/AnimGlobals.h"
#include "animation/VellTrackManager.h"
#include "document/ProjectRenderState.h"
#include "document/VellSceneManager.h"
#include "extrude/ProfileSequenceClock.h"
#include "foundation/FileKinds.h"
#include "panels/output/FirstFrameWindow.h"
#include "panels/output/MovieOutput.h"
#include "panels/output/RenderWindowLayout.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/RenderPoll.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"
#include "views/VellSceneView.h"
#include "scene/DAGNode.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <memory>

namespace {

using namespace renderdriver;

constexpr char kSavePrompt[] = "Save Rendering to File";
constexpr char kEscapeNote[] = " (press ESCAPE to abort)";
// The longest window title the driver writes.
constexpr std::size_t kTitleSize = 256;

// One render's remembered filter row of the Save dialog lives with the process, like the render windows'.
int rememberedMovieFilter = 0;

// The kind by which a movie is told from a picture sequence. It must stay different from every
// entry of kPictureKinds, since Destination::movie() compares nothing else.
constexpr int kMovieKind = 3;
constexpr char kMovieExtension[] = ".mov";

// Where the frames go. Render Frame asks for no file and leaves kind at 0, so movie() is false for
// it. A movie leaves extension empty and uses stem only for window titles, while a sequence builds
// each frame's path from path, stem and extension.
struct Destination {
    int kind = 0;
    bool movie() const { return kind == kMovieKind; }
    std::string path;
    std::string stem;
    std::string extension;
};

// The format must take one string and then one or two integers; with one, b goes unused. Results
// longer than 255 characters are cut.
std::string formatted(const char* format, const char* text, int a, int b = 0) {
    char buffer[kTitleSize];
    std::snprintf(buffer, sizeof buffer, format, text, a, b);
    return buffer;
}

void showUnableToWrite(RenderOutputHost& host, const char* path) {
    char text[512];
    std::snprintf(text, sizeof text, kUnableToWrite, path);
    host.showMessage(text);
}

// The extension, with its dot, that the kind's pictures get.
std::string kindExtension(int kind) {
    // A one-letter name is given its kind's extension, and skipping that letter leaves the
    // extension: "f.png" would return ".png".
    char name[16] = "f";
    replaceExtensionForKind(name, kind, static_cast<int>(sizeof name));
    return std::string(name + 1);
}

// The default file name of a movie: the set-up window's title without a trailing three-letter extension.
std::string defaultMovieName(const std::string& title) {
    // "shot.mov" gives "shot", while ".mov", with only four characters, stays whole. Just the
    // dot's place is tested, not the three characters after it, so "take.001" gives "take".
    if (title.size() > 4 && title[title.size() - 4] == '.') return title.substr(0, title.size() - 4);
    return title;
}

// Whether the project's output size can be rendered; the panel's alert otherwise.
bool outputSizeAccepted(RenderOutputHost& host, const RenderSettingsRecord& record) {
    // The test is written as a negated range so that a NaN, which fails both comparisons, counts
    // as outside.
    const auto outside = [](double v) { return !(v >= kSmallestSize && v <= kLargestSize); };
    if (!outside(record.width) && !outside(record.height)) return true;
    char text[128];
    // When both sizes are out of range only the width is reported; the height's message comes once
    // the width is right.
    std::snprintf(text, sizeof text, outside(record.width) ? kWidthRange : kHeightRange, kSmallestSize, kLargestSize);
    host.showMessage(text);
    return false;
}

// Compares without regard to case, so a name ending in ".MOV" does not get a second ".mov".
bool endsWith(const std::string& text, const char* ending) {
    const std::size_t n = std::strlen(ending);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, ending) == 0;
}

// Asks for the movie's or the sequence's file; false when cancelled or when a sequence's frames' names would not
// fit a path. Movies are offered first when this build can write them.
bool chooseDestination(RenderOutputHost& host, Destination& out, int lastFrame) {
    const std::string name = defaultMovieName(host.frameWindowTitle());
    ovFileSpec file;
    // Room for every picture kind and the movie kind, which is added only when a movie can be
    // written.
    int kinds[std::size(kPictureKinds) + 1];
    int count = 0;
    if (MovieWriter::isAvailable()) kinds[count++] = kMovieKind;
    for (int kind : kPictureKinds) kinds[count++] = kind;
    int kind = kinds[0];
    if (!file.chooseSaveFile(count, kinds, kSavePrompt, name.c_str(), &kind, &rememberedMovieFilter)) return false;
    out.kind = kind;
    out.path = file.path();
    if (out.movie()) {
        // The dialog gives a bare name the last kind's extension; a movie takes its own, so that players know it.
        char path[ovFileSpec::kTextSize + sizeof kMovieExtension];
        // Works in a buffer with room beyond a full path for the extension, because the
        // replacement edits the text in place and is told the buffer's size.
        std::snprintf(path, sizeof path, "%s", out.path.c_str());
        replaceExtensionForKind(path, kMovieKind, static_cast<int>(sizeof path));
        out.path = path;
        if (!endsWith(out.path, kMovieExtension)) out.path += kMovieExtension;
        // The stem is the name as the dialog returned it, taken apart from the path corrected
        // above. It only titles the render window; the movie is opened by out.path.
        out.stem = file.name();
        return true;
    }
    out.stem = sequenceStem(file.name());
    out.extension = kindExtension(kind);
    // Every frame's name is checked before the first frame: the longest number is the last frame's.
    char probe[ovFileSpec::kTextSize];
    // Numbers have four digits at least, so a range that ends at frame 12000 needs one character
    // more than one that ends at 9999. Refusing here keeps a long render from failing near its
    // end.
    if (!sequenceFramePath(out.path.c_str(), out.stem.c_str(), lastFrame, out.extension.c_str(), probe, sizeof probe)) {
        showUnableToWrite(host, out.path.c_str());
        return false;
    }
    return true;
}

// One render's pass over its frames, made for a single run followed by finish. It owns neither the
// movie file nor the objects behind its references, so all of them must outlive it. The window is
// made by the first frame and can vanish whenever messages are pumped, which is why later steps
// reach it through liveWindow.
class FrameLoop {
public:
    FrameLoop(RenderStarter& panel, const RenderDriverContext& context, bool movie, MovieOutput* movieFile)
        : panel_(panel), scenes_(*context.scenes), tracks_(*context.tracks), host_(*context.host),
          renderer_(context.scenes->sceneRenderer()), movie_(movie), movieFile_(movieFile) {}

    void run(int first, int last, const Destination* destination, const std::string& baseName);
    RenderWindowList* list() { return &host_; }
    bool failed() const { return failed_; }
    void finish();

private:
    bool escapeHeld() const { return ovIsEscapeDown(); }
    void showFrame(std::unique_ptr<ImageBuffer> picture, int index, int count, const std::string& baseName,
                   const ViewDisplayState& state);
    bool writeFrame(const Destination& destination, int frame);
    // The window as long as it is still the user's (not closed during the render). The list is asked first: a
    // window that File > Close deleted during the render is no longer listed, and must not be touched.
    VellRenderWindow* liveWindow() const {
        return window_ != nullptr && host_.listsRenderWindow(window_) && !window_->closedByUser() ? window_ : nullptr;
    }

    RenderStarter& panel_;
    VellSceneManager& scenes_;
    VellTrackManager& tracks_;
    RenderOutputHost& host_;
    VellSceneRenderer& renderer_;
    const bool movie_;
    // The QuickTime movie of a Render Movie that writes one; null for picture sequences and Render Frame.
    MovieOutput* const movieFile_;
    VellRenderWindow* window_ = nullptr;
    // stop_ ends the loop without calling the render a failure. failed_ records a renderer error
    // or a file that was not written, and keeps finish from sounding the end beeps.
    bool stop_ = false;
    bool failed_ = false;
};

// Takes over the picture and passes it to the window: the first frame opens one, later frames
// replace its image. index counts from 1 and is not the frame number.
void FrameLoop::showFrame(std::unique_ptr<ImageBuffer> picture, int index, int count, const std::string& baseName,
                          const ViewDisplayState& state) {
    if (window_ == nullptr) {
        // The number is one more than the windows already listed, so with two open the new one is
        // titled "Render 3".
        const std::string title = formatted("%s - Render %d", baseName.c_str(), host_.renderWindowCount() + 1);
        window_ = openFirstFrameWindow(host_, scenes_, std::move(picture), title, state, 0);
        return;
    }
    VellRenderWindow* window = liveWindow();
    if (window == nullptr) {
        // The window was closed during the render, which counts as a wish to stop and not as a
        // failure.
        stop_ = true;
        return;
    }
    const std::string title = formatted("%s - Frame %d of %d", baseName.c_str(), index, count) + kEscapeNote;
    host_.setDocumentWindowTitle(window, title.c_str());
    window->show();
    char progress[kTitleSize];
    std::snprintf(progress, sizeof progress, "Rendering %d of %d%s", index, count, kEscapeNote);
    host_.setMainWindowTitle(progress);
    // An abort noticed here leaves the previous frame's picture in the window, and the new one is
    // dropped when the function returns.
    if (!pollRenderAbort(0, 0)) {
        window->setImage(std::move(picture), true);
        window->show();
        window->redrawNow(true);
        ovPumpMessages(window);
    }
    // Asked again because the message pump above may have delivered a click on Stop, which clears
    // the panel's rendering flag.
    if (!panel_.rendering() || pollRenderAbort(0, 0)) stop_ = true;
}

// Writes the picture held by the window, so showFrame must have run for the same frame. A closed
// window leaves nothing to write and returns true, as closing is no write error; false makes run
// end the render as failed.
bool FrameLoop::writeFrame(const Destination& destination, int frame) {
    VellRenderWindow* window = liveWindow();
    if (window == nullptr) return true;
    if (movieFile_ != nullptr) return window->picture() != nullptr && movieFile_->writeFrame(*window->picture());
    char path[ovFileSpec::kTextSize];
    if (!sequenceFramePath(destination.path.c_str(), destination.stem.c_str(), frame, destination.extension.c_str(),
                           path, sizeof path)) {
        showUnableToWrite(host_, destination.path.c_str());
        return false;
    }
    ovFileSpec file(path);
    // saveImageAs reports success with 0; any other result is told to the user with the file's
    // path.
    if (window->saveImageAs(file, destination.kind) == 0) return true;
    showUnableToWrite(host_, file.path());
    return false;
}

// Renders first to last, both included. Settings changed for the render are put back below the
// loop, so the loop must be left by break and never by return.
void FrameLoop::run(int first, int last, const Destination* destination, const std::string& baseName) {
    SceneX* scene = scenes_.currentScene();
    if (scene == nullptr) return;
    const std::string mainTitle = host_.mainWindowTitle().substr(0, 255);
    ViewDisplayState& output = renderer_.outputSettings();
    const bool finalOutput = output.finalOutput;
    output.finalOutput = true;
    // Cleared before the first poll, so that an abort left over from an earlier render does not
    // end this one.
    setRenderAbort(false, 0);
    renderer_.setPollWindow(panel_.movieButton());
    const RenderSettingsRecord& record = scenes_.renderSettings();
    AnimGlobals* timing = projectTiming(scenes_);
    // A rate of zero or less is replaced by 30, as the media time below divides by it.
    const double fps = tracks_.framesPerSecond() > 0 ? tracks_.framesPerSecond() : 30.0;

    for (int frame = first; frame <= last && panel_.rendering(); ++frame) {
        // Settings changed in the panels during the render apply from this frame on.
        Camera* camera = scenes_.sceneCamera();
        ViewDisplayState state = projectFrameState(record, timing, renderer_, camera != nullptr ? camera->name() : "",
                                                   static_cast<int>(record.width), static_cast<int>(record.height));
        tracks_.setCurrentTime(frame);
        if (stop_ || !panel_.rendering() || escapeHeld()) break;
        // The profile clock counts from the start of the tracks, not from the first rendered
        // frame: with tracks starting at 10, frame 12 is its frame 2, even if the work area starts
        // at 12.
        setProfileSequenceFrame(scene, frame - tracks_.frameStart());
        // Media time is in seconds: frame 45 at 30 frames per second is 1.5.
        tracks_.setMediaTime(frame / fps);
        std::unique_ptr<ImageBuffer> picture;
        // An exception must not leave this function, or the poll window, the finalOutput flag and
        // the main title would keep their render values. The handlers note the failure and the
        // loop ends by its normal tests.
        try {
            picture = renderer_.renderFrame(*scene, state);
        } catch (const SceneRenderError& error) {
            host_.showMessage(error.what());
            failed_ = true;
            stop_ = true;
        } catch (const std::exception& error) {
            host_.showMessage(error.what());
            failed_ = true;
            stop_ = true;
        }
        // A frame that was aborted, or for which the renderer returned no picture, is neither
        // shown nor written.
        if (!panel_.rendering() || pollRenderAbort(0, 0) || stop_ || !picture) break;
        // Position and count, not frame numbers: for frames 10 to 20, frame 12 is shown as 3 of
        // 11.
        showFrame(std::move(picture), frame - first + 1, last - first + 1, baseName, state);
        // Tested before writing, so a frame during which the user stopped may be visible in the
        // window but is not in the output.
        if (stop_ || escapeHeld()) break;
        if (destination != nullptr && !writeFrame(*destination, frame)) {
            failed_ = true;
            break;
        }
        if (!panel_.rendering() || pollRenderAbort(0, 0)) break;
    }

    renderer_.setPollWindow(nullptr);
    output.finalOutput = finalOutput;
    host_.previewSelectionChanged(0);
    host_.setMainWindowTitle(mainTitle.c_str());
}

// Leaves the window of Render Frame open and returns at once. For Render Movie it frees the
// window, then completes the file.
void FrameLoop::finish() {
    if (!movie_) return;
    // A window the user closed is the list's to free; the driver never touches it again.
    if (VellRenderWindow* window = liveWindow()) {
        // Taken off the list before it is deleted, so that the list never holds a pointer to a
        // freed window.
        host_.removeRenderWindow(window);
        delete window;
    }
    window_ = nullptr;
    // A movie that could not be completed is no finished render: its failure was told instead.
    if (movieFile_ != nullptr && !movieFile_->finish()) failed_ = true;
    if (!failed_) host_.movieEndBeeps();
}

// The common end of each road that has a complete context. It sets the exact time from before the
// render, fraction included, and clears the rendering flag.
void endSteps(RenderStarter& panel, const RenderDriverContext& context, double savedFrame, int mode) {
    context.tracks->setCurrentTime(savedFrame, true);
    panel.setRendering(false);
    panel.restoreButtonTexts();
    if (mode == kRenderOutputMode) panel.redrawPanel();
}

// The current frame through the view's camera, fitted into the view and shown there as a still picture.
void testRender(const RenderDriverContext& context, VellSceneView& view) {
    VellSceneManager& scenes = *context.scenes;
    SceneX* scene = scenes.currentScene();
    DAGNode* camera = view.cameraMember();
    ovRect client;
    view.getClientRect(client);
    const int W = client.width(), H = client.height();
    if (scene == nullptr || camera == nullptr || W <= 0 || H <= 0) return;
    const RenderSettingsRecord& record = scenes.renderSettings();
    VellSceneRenderer& renderer = scenes.sceneRenderer();
    // Applied before the pixel aspect is read from the renderer a few lines below.
    applyProjectRenderSettings(record, projectTiming(scenes), renderer);
    const double viewAspect = static_cast<double>(W) / H;
    // Only the scene's own camera is shown in the project's output shape. Any other camera, or an
    // output height of zero, fills the whole view.
    const double target = camera == static_cast<DAGNode*>(scenes.sceneCamera()) && record.height > 0
                              ? renderer.outputSettings().pixelAspect * record.width / record.height
                              : viewAspect;
    int width = W, height = H, shiftX = 0, shiftY = 0;
    // The picture keeps the target shape and is centred. In a view of 800 x 600, a target of 1.0
    // gives 600 x 600 shifted right by 100, and a target of 2.0 gives 800 x 400 shifted down by
    // 100.
    if (target <= viewAspect) {
        width = static_cast<int>(target * H);
        shiftX = static_cast<int>((W - width) * 0.5);
    } else {
        height = static_cast<int>(W / target);
        shiftY = static_cast<int>((H - height) * 0.5);
    }
    // A very narrow or very flat target can round a side down to 0, which cannot be rendered.
    if (width < 1 || height < 1) return;
    ViewDisplayState state = projectFrameState(record, projectTiming(scenes), renderer, camera->name(), width, height);
    std::unique_ptr<ImageBuffer> picture;
    try {
        picture = renderer.renderFrame(*scene, state);
    } catch (const std::exception&) {
        // A failed test render shows no message; the view keeps what it had, but time and preview
        // below are still refreshed.
        picture.reset();
    }
    context.tracks->setCurrentTime(context.tracks->currentFrame(), true);
    context.host->previewSelectionChanged(0);
    if (!picture) return;
    view.setPictureMode(true);
    view.setOverlayPicture(picture->toPicture(nullptr, nullptr, false, shiftX, shiftY));
    view.redraw();
}

} // namespace

void renderToWindowOrFile(RenderStarter& panel, const RenderDriverContext& context, int mode, bool singleFrame,
                          VellSceneView* view) {
    // endSteps needs the tracks, so with an incomplete context only the panel is brought out of
    // its rendering state.
    if (context.scenes == nullptr || context.tracks == nullptr || context.host == nullptr) {
        panel.setRendering(false);
        panel.restoreButtonTexts();
        return;
    }
    RenderOutputHost& host = *context.host;
    VellTrackManager& tracks = *context.tracks;
    const double savedFrame = tracks.currentFrame();
    if (mode == kRenderTestMode && view != nullptr) {
        testRender(context, *view);
        endSteps(panel, context, savedFrame, mode);
        return;
    }
    // Without a view to test in, a test render takes the output settings' road.
    if (!host.standalone() || context.scenes->currentScene() == nullptr ||
        !outputSizeAccepted(host, context.scenes->renderSettings())) {
        endSteps(panel, context, savedFrame, mode);
        return;
    }
    host.beforeRender();
    int first = tracks.frameStart(), last = tracks.frameEnd();
    const AnimGlobals* timing = projectTiming(*context.scenes);
    // renderWhat 1 is the Work Area entry of the panel's Render menu; otherwise the tracks' full
    // range is used.
    if (context.scenes->renderSettings().renderWhat == 1 && timing != nullptr) {
        first = timing->workFrameStart();
        last = timing->workFrameEnd();
    }
    // A time between frames is cut to the whole frame: 12.7 renders frame 12.
    if (singleFrame) first = last = static_cast<int>(savedFrame);

    Destination destination;
    std::string baseName = host.frameWindowTitle().substr(0, 255);
    if (!singleFrame) {
        if (!chooseDestination(host, destination, last)) {
            endSteps(panel, context, savedFrame, mode);
            return;
        }
        context.scenes->setOutputPath(destination.path.c_str());
        baseName = destination.stem;
        panel.redrawPanel();
    }

    // Declared outside the movie branch because the loop keeps a pointer to it until finish has
    // run.
    MovieOutput movie(host);
    if (destination.movie()) {
        RenderSettingsRecord& record = context.scenes->renderSettings();
        MovieSettings settings = defaultMovieSettings(record.noAlphaMask, tracks.framesPerSecond());
        if (!movie.setUp(destination.path.c_str(), static_cast<int>(record.width), static_cast<int>(record.height),
                         settings)) {
            endSteps(panel, context, savedFrame, mode);
            return;
        }
        // The depth chosen decides the alpha of the whole render, and of later ones: the panel shows it.
        record.noAlphaMask = !settings.hasAlpha();
        panel.redrawPanel();
    }

    FrameLoop loop(panel, context, !singleFrame, destination.movie() ? &movie : nullptr);
    loop.run(first, last, singleFrame ? nullptr : &destination, baseName);
    // Goes back to the whole frame first; endSteps later sets the exact time, so 12.5 passes
    // through 12.
    tracks.setCurrentTime(static_cast<int>(savedFrame));
    loop.finish();
    endSteps(panel, context, savedFrame, mode);
}
