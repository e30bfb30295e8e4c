#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/movie/MovieSettings.h"

class RenderItemUnit;
class RenderOutputHost;
class VellSceneManager;
class VellTrackManager;

// What one queue item's render needs of the program: the document, its clock, the application's render windows
// and messages, the project open of the queue (the current window layout and panel states kept) and the
// rebuild of the 3D text after a text batch changed.
struct BatchRenderContext {
    VellSceneManager* scenes = nullptr;
    VellTrackManager* tracks = nullptr;
    RenderOutputHost* host = nullptr;
    // Opens the project as the current document and makes it the document path: 0 when open, else the open
    // told the user why.
    std::function<int(const char* path)> openProject;
    std::function<void()> rebuildTextBlocks;
    // Whether the user holds Escape; the keyboard's own state when empty.
    std::function<bool()> escapeHeld;
};

// How an item's render ended.
struct BatchRenderOutcome {
    enum Result { kRendered = 0, kFailed = -1, kStopped = -3 };
    int result = kRendered;
    // The first picture that could not be written, or the output name that does not fit a path; empty else.
    std::string unwrittenFile;
};

// Renders one render-queue item unattended: opens its project, then renders the project's frame range (the work
// area when the project renders that) once per text batch the item asks for, into a movie or a numbered picture
// sequence per batch, each batch in its own render window. A project without a substitution file renders once,
// without batch suffixes. Clearing *running (may be null), Escape or closing the render window stop the render
// after the current frame (kStopped). A project that cannot be opened, movies missing from the build, a movie
// or picture that cannot be written and an output name longer than a path fail the item (kFailed); a picture
// sequence fails at its first picture not written. The item's fields are copied first: opening the project
// rebuilds the queue the item belongs to. The project stays open; its changes (batch number, alpha) are never
// saved.
BatchRenderOutcome renderBatchItem(const BatchRenderContext& context, const RenderItemUnit& item, const bool* running);

namespace batchrender {
// The longest output path, its terminating zero included.
inline constexpr std::size_t kPathSize = 260;
inline constexpr char kAllBatchesTitle[] = "%s - Text Batch %d of %d - Frame %d of %d";
inline constexpr char kOneBatchTitle[] = "%s - Text Batch %d - Frame %d of %d";
inline constexpr char kNoBatchTitle[] = "%s - Frame %d of %d";
inline constexpr char kEscapeNote[] = " (press ESCAPE to abort)";

// The output file of batch `batch` (0 without batches) and frame `frame` of an item whose output path is
// `outputPath` (without extension): "<path>[_<batch>].mov" for movies (".mov" not doubled), else
// "<path>[_<batch>]_<frame, four digits>.<extension>". False, the outputs untouched, when the path would not fit
// kPathSize bytes: an output name is never cut. `name` gets the file name, the first part of the window titles.
bool outputFile(const std::string& outputPath, int kind, int batch, int frame, std::string* path, std::string* name);
// The compression a movie item is written with: its settings block, or the writer's defaults at the project's
// frame rate when the block cannot be read, so that the movie's clock and alpha always have a source.
MovieSettings movieSettingsOf(const std::vector<uint8_t>& block, double framesPerSecond);
// The render window's title for a frame: `index` of `count` frames, batch `batch` of `firstBatch` to `lastBatch`.
std::string windowTitle(const std::string& name, int batch, int firstBatch, int lastBatch, int index, int count);
} // namespace batchrender
