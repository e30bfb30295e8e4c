// The render queue's driver: one item's project rendered per text batch into movies or picture sequences.
#include "panels/output/BatchRenderDriver.h"

#include "animation/AnimGlobals.h"
#include "animation/VellTrackManager.h"
#include "document/ProjectRenderState.h"
#include "document/VellSceneManager.h"
#include "extrude/ProfileSequenceClock.h"
#include "panels/output/FirstFrameWindow.h"
#include "panels/output/MovieOutput.h"
#include "panels/output/RenderToWindowOrFile.h"
#include "render/RenderItemUnit.h"
#include "render/VellSceneRenderer.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/RenderPoll.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovMessageLoop.h"

#include <strings.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace batchrender {

namespace {

constexpr char kMovieExtension[] = ".mov";

// Ignores case, so a path that ends in ".MOV" does not get a second extension. The size test comes
// first because the pointer arithmetic would otherwise start before the text.
bool endsWithMovieExtension(const std::string& text) {
    const std::size_t n = sizeof kMovieExtension - 1;
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, kMovieExtension) == 0;
}

} // namespace

// Builds the path for one output. For batch 3, "/out/title" becomes "/out/title_3.mov" as a movie;
// a picture gets a suffix made from its kind and frame instead. Batch 0 means no batches and adds
// no number. Either result pointer may be null. A path of kPathSize characters or more returns
// false and leaves both results untouched.
bool outputFile(const std::string& outputPath, int kind, int batch, int frame, std::string* path, std::string* name) {
    std::string made = outputPath;
    if (batch > 0) made += "_" + std::to_string(batch);
    if (kind == RenderItemUnit::kMOV) {
        if (!endsWithMovieExtension(made)) made += kMovieExtension;
    } else {
        made += RenderItemUnit::outputSuffix(kind, true, frame);
    }
    if (made.size() >= kPathSize) return false;
    if (path != nullptr) *path = made;
    if (name != nullptr) {
        const std::size_t slash = made.rfind('/');
        *name = slash == std::string::npos ? made : made.substr(slash + 1);
    }
    return true;
}

// Starts from default settings with the project's frame rate, then reads the item's saved block
// over them. If the block cannot be read, the settings are built afresh, so nothing from a partial
// read remains. A rate of zero or less leaves the default rate, and an empty block is not an
// error.
MovieSettings movieSettingsOf(const std::vector<uint8_t>& block, double framesPerSecond) {
    MovieSettings settings;
    if (framesPerSecond > 0) settings.framesPerSecond = framesPerSecond;
    if (!block.empty() && !settings.fromBlock(block.data(), block.size())) {
        settings = MovieSettings{};
        if (framesPerSecond > 0) settings.framesPerSecond = framesPerSecond;
    }
    return settings;
}

// Picks the wording by how many batches are rendered: none, a single one, or a range, where batch
// 2 of 1 to 5 is passed with both 2 and 5. A name too long for the buffer is cut off by snprintf,
// and the escape note is added afterwards, so it is never cut.
std::string windowTitle(const std::string& name, int batch, int firstBatch, int lastBatch, int index, int count) {
    char title[kPathSize + 128];
    if (batch <= 0)
        std::snprintf(title, sizeof title, kNoBatchTitle, name.c_str(), index, count);
    else if (firstBatch == lastBatch)
        std::snprintf(title, sizeof title, kOneBatchTitle, name.c_str(), batch, index, count);
    else
        std::snprintf(title, sizeof title, kAllBatchesTitle, name.c_str(), batch, lastBatch, index, count);
    return std::string(title) + kEscapeNote;
}

} // namespace batchrender

namespace {

using batchrender::outputFile;

// The item's fields the render works on: the item itself may be gone once its project is open.
struct ItemCopy {
    std::string projectPath;
    std::string outputPath;
    int kind = RenderItemUnit::kPNG;
    std::vector<uint8_t> settingsBlock;
    int variableIndex = -1;
};

// One batch's frames into its render window and its movie or pictures.
class BatchFrames {
public:
    // Keeps references to the context and the item and the bare running pointer, so all three must
    // outlive this object. renderBatchItem makes a new one for each batch, so each batch gets its
    // own window.
    BatchFrames(const BatchRenderContext& context, const ItemCopy& item, const bool* running)
        : context_(context), scenes_(*context.scenes), tracks_(*context.tracks), host_(*context.host), item_(item),
          running_(running) {}
    BatchFrames(const BatchFrames&) = delete;
    BatchFrames& operator=(const BatchFrames&) = delete;
    // The window is the user's once closed, else freed here, once.
    ~BatchFrames() { releaseWindow(); }

    // Renders frames first to last of batch `batch` (0: no batches) of firstBatch to lastBatch; false when the
    // item failed (outcome set).
    bool run(int batch, int firstBatch, int lastBatch, int first, int last, MovieOutput* movie,
             BatchRenderOutcome& outcome);
    bool stopped() const { return stop_; }
    void releaseWindow();

private:
    // The flag is read afresh at each call, so its owner can clear it during a render. A null
    // pointer means that the render cannot be stopped this way.
    bool stopAsked() const { return running_ != nullptr && !*running_; }
    // Uses the context's own test when one is supplied, otherwise the state of the Escape key.
    bool escapeHeld() const { return context_.escapeHeld ? context_.escapeHeld() : ovIsEscapeDown(); }
    // The window as long as it is still the user's: one File > Close deleted or the user closed is never touched.
    VellRenderWindow* liveWindow() const {
        // The order of the tests matters: the host's list is asked first, and the window is only
        // dereferenced once it is known to be listed. Asking closedByUser() first could read a
        // window that has been deleted.
        return window_ != nullptr && host_.listsRenderWindow(window_) && !window_->closedByUser() ? window_ : nullptr;
    }
    void showFrame(std::unique_ptr<ImageBuffer> picture, const std::string& title, const ViewDisplayState& state);

    const BatchRenderContext& context_;
    VellSceneManager& scenes_;
    VellTrackManager& tracks_;
    RenderOutputHost& host_;
    const ItemCopy& item_;
    const bool* running_;
    VellRenderWindow* window_ = nullptr;
    // Once set it stays set for the batch. run() leaves its loop on it, and renderBatchItem reads
    // it through stopped() to skip the remaining batches.
    bool stop_ = false;
};

// Can be called more than once: the pointer is cleared at the end, so the destructor finds nothing
// left after an explicit call. The window is taken off the host's list before it is deleted, so
// the list never holds a dead pointer.
void BatchFrames::releaseWindow() {
    if (VellRenderWindow* window = liveWindow()) {
        host_.removeRenderWindow(window);
        delete window;
    }
    window_ = nullptr;
}

void BatchFrames::showFrame(std::unique_ptr<ImageBuffer> picture, const std::string& title,
                            const ViewDisplayState& state) {
    // Tests the bare pointer, not liveWindow(): null means that no frame has been shown yet. A
    // window that was opened and then closed must end the render, not be opened again for the next
    // frame.
    if (window_ == nullptr) {
        window_ = openFirstFrameWindow(host_, scenes_, std::move(picture), title, state, 16);
        return;
    }
    VellRenderWindow* window = liveWindow();
    if (window == nullptr) {
        stop_ = true;
        return;
    }
    host_.setDocumentWindowTitle(window, title.c_str());
    // The picture is handed over only if no abort is pending. If it is dropped, the window still
    // holds the previous frame, and the test at the end sets stop_ so that run() does not write
    // that frame twice.
    if (!pollRenderAbort(0, 0)) {
        window->setImage(std::move(picture), true);
        window->show();
        window->redrawNow(true);
        ovPumpMessages(window);
    }
    // The pump may have seen the window closed.
    if (pollRenderAbort(0, 0) || liveWindow() == nullptr) stop_ = true;
}

// Takes each frame through the same steps: set the time, render, show in the window, write out
// what the window holds. It returns false only when a name, a movie frame or a picture file could
// not be made, with the outcome filled in. A stop leaves the loop, is reported through stopped()
// and still returns true. The range includes both first and last.
bool BatchFrames::run(int batch, int firstBatch, int lastBatch, int first, int last, MovieOutput* movie,
                      BatchRenderOutcome& outcome) {
    SceneX* scene = scenes_.currentScene();
    VellSceneRenderer& renderer = scenes_.sceneRenderer();
    const RenderSettingsRecord& record = scenes_.renderSettings();
    AnimGlobals* timing = projectTiming(scenes_);
    // Falls back to 30 frames per second so that the division for the media time below never uses
    // zero.
    const double fps = tracks_.framesPerSecond() > 0 ? tracks_.framesPerSecond() : 30.0;
    for (int frame = first; frame <= last; ++frame) {
        if (stopAsked()) stop_ = true;
        // Clears an abort left from earlier, which would otherwise end this frame at its first
        // poll. The running flag is copied into stop_ just before, so that request is not lost.
        setRenderAbort(false, 0);
        Camera* camera = scenes_.sceneCamera();
        ViewDisplayState state = projectFrameState(record, timing, renderer, camera != nullptr ? camera->name() : "",
                                                   static_cast<int>(record.width), static_cast<int>(record.height));
        tracks_.setCurrentTime(frame);
        if (stop_ || escapeHeld()) {
            stop_ = true;
            break;
        }
        // The sequence counts from the start of the project, not from the first frame rendered. If
        // the project starts at frame 1 and rendering at frame 50, the first sequence frame is 49,
        // so a partial render shows the same profiles as a full one.
        setProfileSequenceFrame(scene, frame - tracks_.frameStart());
        // Media time is in seconds: frame 45 at 30 frames per second gives 1.5.
        tracks_.setMediaTime(frame / fps);
        std::unique_ptr<ImageBuffer> picture;
        try {
            picture = renderer.renderFrame(*scene, state);
        } catch (const std::exception&) {
            stop_ = true;
        }
        if (pollRenderAbort(0, 0) || stop_ || !picture) {
            stop_ = true;
            break;
        }
        std::string path, name;
        // Done for each frame, since a picture's path depends on the frame. For a movie only the
        // name is used here, in the window title; the file itself was opened by renderBatchItem.
        const bool named = outputFile(item_.outputPath, item_.kind, batch, frame, &path, &name);
        if (!named) {
            outcome.result = BatchRenderOutcome::kFailed;
            outcome.unwrittenFile = item_.outputPath;
            return false;
        }
        showFrame(std::move(picture),
                  batchrender::windowTitle(name, batch, firstBatch, lastBatch, frame - first + 1, last - first + 1),
                  state);
        // This check has to come before the write, because after a stop the window may be gone or
        // may still show an older frame.
        if (stop_ || escapeHeld()) {
            stop_ = true;
            break;
        }
        // The rendered picture was moved into the window, so it is read back from there. The
        // window is looked up again because messages were handled in the meantime and the user may
        // have closed it.
        VellRenderWindow* window = liveWindow();
        if (window == nullptr || window->picture() == nullptr) {
            stop_ = true;
            break;
        }
        if (movie != nullptr) {
            // A null movie selects single picture files instead, so the caller decides the kind of
            // output by what it passes.
            if (!movie->writeFrame(*window->picture())) {
                outcome.result = BatchRenderOutcome::kFailed;
                return false;
            }
        } else {
            ovFileSpec file(path.c_str());
            if (window->saveImageAs(file, item_.kind) != 0) {
                // A sequence with a frame missing is no finished render.
                outcome.result = BatchRenderOutcome::kFailed;
                outcome.unwrittenFile = path;
                return false;
            }
        }
        if (stopAsked() || pollRenderAbort(0, 0)) {
            stop_ = true;
            break;
        }
    }
    return true;
}

} // namespace

// Checks the context, copies the item, opens its project and works out the batches, then renders
// each batch through its own BatchFrames. Failures return at once with kFailed, and batches
// already written stay on disk. A stop ends the loop and gives kStopped; otherwise the result
// keeps the value it was constructed with.
BatchRenderOutcome renderBatchItem(const BatchRenderContext& context, const RenderItemUnit& item, const bool* running) {
    BatchRenderOutcome outcome;
    if (context.scenes == nullptr || context.tracks == nullptr || context.host == nullptr || !context.openProject) {
        outcome.result = BatchRenderOutcome::kFailed;
        return outcome;
    }
    ItemCopy copy;
    copy.projectPath = item.ProjectPath.text();
    copy.outputPath = item.OutputPath.text();
    copy.kind = item.Type;
    copy.settingsBlock = item.OutputChunk;
    copy.variableIndex = item.VariableIndex;

    VellSceneManager& scenes = *context.scenes;
    VellTrackManager& tracks = *context.tracks;
    RenderOutputHost& host = *context.host;
    // A project counts as open only if the call returns 0 and there is a current scene, which the
    // steps below rely on.
    if (context.openProject(copy.projectPath.c_str()) != 0 || scenes.currentScene() == nullptr) {
        outcome.result = BatchRenderOutcome::kFailed;
        return outcome;
    }
    // Batches are the rows of the project's text variables, counted from 1. With 5 rows, a
    // negative variableIndex renders 1 to 5 and an index of 3 renders just 3. With no rows both
    // ends stay 0, so the loop runs once without a batch number.
    const int batches = scenes.textVariables().rowCount();
    int firstBatch = 0, lastBatch = 0;
    if (batches > 0) {
        firstBatch = copy.variableIndex < 0 ? 1 : copy.variableIndex;
        lastBatch = copy.variableIndex < 0 ? batches : copy.variableIndex;
    }
    RenderSettingsRecord& record = scenes.renderSettings();
    const int width = static_cast<int>(record.width), height = static_cast<int>(record.height);
    // Checked before any movie or window is made; both limits themselves are allowed.
    if (width < renderdriver::kSmallestSize || width > renderdriver::kLargestSize ||
        height < renderdriver::kSmallestSize || height > renderdriver::kLargestSize) {
        outcome.result = BatchRenderOutcome::kFailed;
        return outcome;
    }
    VellSceneRenderer& renderer = scenes.sceneRenderer();
    bool stopped = false;
    for (int batch = firstBatch; batch <= lastBatch && !stopped; ++batch) {
        if (running != nullptr && !*running) {
            stopped = true;
            break;
        }
        if (batch > 0) {
            // The batch number is set before the text blocks are rebuilt, so that they are made
            // from this batch's row. Both must happen before any frame is rendered.
            scenes.textVariables().setBatchNumber(batch);
            if (context.rebuildTextBlocks) context.rebuildTextBlocks();
        }
        const bool movieKind = copy.kind == RenderItemUnit::kMOV;
        // Made for pictures too, but opened and passed to run() only for a movie. It is declared
        // before the BatchFrames that writes to it, so it is destroyed after it.
        MovieOutput movie(host);
        if (movieKind) {
            if (!MovieWriter::isAvailable()) {
                host.showMessage(movieoutput::kNotInstalled);
                outcome.result = BatchRenderOutcome::kFailed;
                return outcome;
            }
            std::string path;
            if (!outputFile(copy.outputPath, copy.kind, batch, 0, &path, nullptr)) {
                outcome.result = BatchRenderOutcome::kFailed;
                outcome.unwrittenFile = copy.outputPath;
                return outcome;
            }
            const MovieSettings settings = batchrender::movieSettingsOf(copy.settingsBlock, tracks.framesPerSecond());
            if (!movie.open(path.c_str(), width, height, settings)) {
                outcome.result = BatchRenderOutcome::kFailed;
                return outcome;
            }
            // Set before run(), which builds each frame's state from the render settings: the
            // alpha mask is left out unless the movie's settings include alpha.
            record.noAlphaMask = !settings.hasAlpha();
        }
        const double savedFrame = static_cast<int>(tracks.currentFrame());
        int first = tracks.frameStart(), last = tracks.frameEnd();
        const AnimGlobals* timing = projectTiming(scenes);
        // A renderWhat of 1 limits the output to the work range; without timing data the whole
        // project is rendered.
        if (record.renderWhat == 1 && timing != nullptr) {
            first = timing->workFrameStart();
            last = timing->workFrameEnd();
        }
        ViewDisplayState& output = renderer.outputSettings();
        // The previous value is kept so that final output applies only while this batch renders.
        const bool finalOutput = output.finalOutput;
        output.finalOutput = true;

        BatchFrames frames(context, copy, running);
        const bool ok = frames.run(batch, firstBatch, lastBatch, first, last, movieKind ? &movie : nullptr, outcome);

        // These steps come before the test of ok, so a failed batch also gets its output flag and
        // current time put back and its window released.
        output.finalOutput = finalOutput;
        host.previewSelectionChanged(0);
        tracks.setCurrentTime(savedFrame);
        frames.releaseWindow();
        if (!ok) return outcome;
        // Also reached after a stop, since run() then returns true, so the movie is finished with
        // the frames written so far. After a failure the return above skips it.
        if (movieKind && !movie.finish()) {
            outcome.result = BatchRenderOutcome::kFailed;
            return outcome;
        }
        stopped = frames.stopped();
    }
    // The abort is polled once more, so one that arrives after the last frame still counts as a
    // stop.
    if (stopped || pollRenderAbort(0, 0)) outcome.result = BatchRenderOutcome::kStopped;
    return outcome;
}
