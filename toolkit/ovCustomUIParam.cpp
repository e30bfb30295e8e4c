// The custom-interface parameter descriptors: a picture button and a toolkit window.
#include "toolkit/ovCustomUIParam.h"

#include "toolkit/ovColor.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"

namespace {

// The area is drawn by the effect and answers the mouse.
constexpr int32_t kCustomParamFlags = 0x42;
constexpr int32_t kCustomUIFlags = 0x82;

} // namespace

void ovCustomUIParam::describe(hostsdk::HostParamDef& def) const {
    def.type = hostsdk::ParamType::Custom;
    def.flags = kCustomParamFlags;
    // Hidden from the controls, the definition carries just the no-controls flag; the disabled
    // flag is added in the other branch alone.
    if (isHiddenFromControls())
        def.uiFlags = hostsdk::kParamUIFlagNoControls;
    else
        def.uiFlags = kCustomUIFlags | (isDisabled() ? hostsdk::kParamUIFlagDisabled : 0);
    def.uiWidth = width_;
    def.uiHeight = height_;
    def.customMarker = hostValue_;
}

ovPictureButtonParam::ovPictureButtonParam(const AString& name, int index, int stableId, ovParamBuild build)
    : ovCustomUIParam(name, index, stableId, build) {}

// Defined here, where ovPicture is a complete type: the unique_ptr member could not delete the
// class the header only forward-declares.
ovPictureButtonParam::~ovPictureButtonParam() = default;

ovPicture* ovPictureButtonParam::picture() {
    // The picture id is read when the picture is made; a later setPictureId() leaves the picture
    // already made in place.
    if (!picture_) picture_ = std::make_unique<ovPicture>(pictureId_);
    return picture_.get();
}

void ovWindowParam::createWindow() {
    if (factory_ == nullptr) return;
    // setWindow() raises the generation, so a factory that returns the same address again still
    // counts as having made a new window.
    setWindow(factory_(arguments_[0], arguments_[1], arguments_[2]));
}

void ovWindowParam::attachToHost(HWND hostSurface, int x, int y, const ovColor& background) {
    if (window_ == nullptr) return;
    window_->attachToHostHandle(hostSurface, x, y);
    window_->setBackgroundColor(background, false);
}
