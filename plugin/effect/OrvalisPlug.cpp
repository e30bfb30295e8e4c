// OrvalisPlug: the plug object's application and its context stack.
#include "plugin/effect/OrvalisPlug.h"

#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "plugin/effect/EffectLibraryState.h"
#include "render/gl/TextureCacheGL.h"
#include "render/image/ImageBuffer.h"

OrvalisPlug::OrvalisPlug(int mode) : mode_(mode) {}

OrvalisPlug::~OrvalisPlug() {
    if (app_) {
        OrvalisApp::setInstance(app_.get());
        app_.reset();
        OrvalisApp::setInstance(nullptr);
    }
}

void OrvalisPlug::popCommandContext() {
    if (contextStack_.empty()) return;
    context_ = contextStack_.back();
    contextStack_.pop_back();
}

int OrvalisPlug::createApp(bool reuse, bool) {
    // A new scene and one about to be read start alike here; what differs is the caller's next step.
    if (!reuse) {
        app_ = std::make_unique<OrvalisApp>(AppRole::PlugIn);
        OrvalisApp::setInstance(app_.get());
    }
    stateWord_ = 0;
    if (reuse) return 0;
    // A render engine has no screen: the embedded application starts without any interface.
    if (!app_->initialize(!effectLibraryState().isRenderEngine)) return -1;
    // Inside a host nothing may stop for a picture the project misses.
    app_->sceneManager().setSkipMissingMapCheck(true);
    app_->sceneManager().ensureSceneSetup();
    if (app_->sceneManager().openScene(nullptr, {}) != 0) return -1;
    adoptProjectRenderSettings();
    return 0;
}

int OrvalisPlug::destroyApp() {
    if (!app_) return 0;
    OrvalisApp::setInstance(app_.get());
    if (auto* cache = dynamic_cast<TextureCacheGL*>(MapTextureCache::installed())) {
        cache->clear(false);
        cache->externalClear({.numberedOnly = false, .forgetGL = false, .all = true});
    }
    app_.reset();
    OrvalisApp::setInstance(nullptr);
    return 0;
}
