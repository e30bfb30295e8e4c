// The render queue's side of the application.
#include "app/RenderQueueHost.h"

#include "app/AppRenderOutput.h"
#include "app/OrvalisApp.h"
#include "app/VellObjectManager.h"
#include "document/VellSceneManager.h"
#include "panels/output/MovieOutput.h"

// The context holds pointers into the application, both directly and through its callbacks, so it
// must not be used after the application is gone.
RenderQueueContext renderQueueContext(OrvalisApp& app) {
    RenderQueueContext context;
    // The callbacks capture this pointer by value, so they reach the application itself and stay
    // usable after this function returns.
    OrvalisApp* owner = &app;
    context.scenes = &app.sceneManager();
    context.batch.scenes = &app.sceneManager();
    context.batch.tracks = &app.trackManager();
    context.batch.host = &app.renderOutput();
    context.batch.openProject = [owner](const char* path) { return owner->openQueuedProject(path); };
    context.batch.rebuildTextBlocks = [owner] {
        // Checked on each call, since the object manager may be absent when the queue runs.
        if (owner->objectManager() != nullptr) owner->objectManager()->rebuildChangedTextBlocks();
    };
    context.documentPath = [owner] { return owner->currentSceneFile(); };
    context.confirmCloseScene = [owner] { return owner->confirmCloseScene(); };
    context.reopenProject = [owner](const std::string& path, int batchNumber) {
        owner->reopenAfterQueue(path, batchNumber);
    };
    context.endBeeps = [owner] { owner->renderOutput().movieEndBeeps(); };
    context.chooseCompression = [owner](const std::vector<uint8_t>& preload) {
        // Read when the dialog is asked for, not when the context is built, so the defaults follow
        // the current render settings and frame rate.
        const MovieSettings defaults = defaultMovieSettings(owner->sceneManager().renderSettings().noAlphaMask,
                                                            owner->trackManager().framesPerSecond());
        // An empty preload is passed as null, because data() of an empty vector need not be null.
        return chooseMovieCompression(owner->renderOutput(), preload.empty() ? nullptr : preload.data(), preload.size(),
                                      defaults);
    };
    return context;
}
