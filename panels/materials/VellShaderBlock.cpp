// One layer of a channel's shader stack in the Material Editor: its controls, commands and thumbnails.
#include "panels/materials/VellShaderBlock.h"

#include "panels/materials/MaterialEditorContext.h"
#include "foundation/Transform.h"
#include "shading/Shader.h"
#include "shading/ShaderColor.h"
#include "shading/ShaderGradient.h"
#include "shading/ShaderImage.h"
#include "shading/ShaderLayerMap.h"
#include "shading/ShaderNoisePerlin.h"
#include "shading/ShaderNoiseWorley.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColor.h"
#include "platform/win/WinConstants.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMenuSlider.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovPictureFrame.h"

#include <string>

namespace {

// The block face and the panel behind the stack lines, in 16-bit channels.
const ovColor kFaceGrey(45874, 45874, 45874);
// kFaceGrey again in 8-bit channels: 45874 of 65535 and 178 of 255 are both about 0.70. Change the
// two together, or the captions and menus would stand out against the painted face.
constexpr COLORREF kFaceRgb = RGB(178, 178, 178);
constexpr COLORREF kPanelRgb = RGB(127, 127, 127);
constexpr COLORREF kOutlineRgb = RGB(153, 153, 153);

// The pictures of the block's buttons.
enum Picture : int {
    kSettingsPicture = 20638,
    kDeletePicture = 20645,
    kMoveUpPicture = 20649,
    kMoveDownPicture = 20650,
    kTransformPicture = 20651,
    kInvertOffPicture = 20652,
    kInvertOnPicture = 20653,
    kRepeatOffPicture = 20654,
    kRepeatOnPicture = 20655,
    // Drawn by onPaint on the block itself; no button carries it.
    kNotchPicture = 20656,
};

// Modes count from 1 and the array from 0, so "Multiply" at index 2 is mode 3. The mode is both
// the menu id and the layer's blendingStyle, so reordering the names would make existing layers
// show the wrong one.
const char* const kBlendNames[] = {"Normal", "Screen",       "Multiply",     "Overlay",
                                   "Add",    "Magic Glue 1", "Magic Glue 2", "Magic Glue 3"};

const char* const kKindMenuHelp = "If you are running the plug-in version,\rLayer Maps will appear at the bottom\rof "
                                  "this menu.\r\rTo get Layer Maps to appear, activate\rthem in the host's effect "
                                  "controls\rwindow.";

// A null help leaves the window's help text as it was.
void setTips(ovWindow* window, const char* tip, const char* help = nullptr) {
    window->setToolTip(tip);
    if (help != nullptr) window->setHelpText(help);
}

// An onPicture of 0 makes a plain push button. The invert and repeat buttons pass one, and
// setToggle then switches between the two pictures.
ovPictureButton* makeButton(ovWindow* parent, int x, int y, int size, int id, int picture, int onPicture = 0) {
    auto* button = new ovPictureButton(ovRect(x, y, x + size, y + size), parent, id, 0);
    button->setNormalPicture(picture);
    button->setPressedPicture(picture);
    if (onPicture != 0) {
        button->setOnPicture(onPicture);
        button->setOnHoverPicture(onPicture);
    }
    return button;
}

// The frame is filled with the clear colour at once, so it has something to show before the first
// renderThumbnails.
ovPictureFrame* makeFrame(ovWindow* parent, int x, int y, int id, const RGBAColor& clear) {
    auto* frame =
        new ovPictureFrame(ovRect(x, y, x + ThumbnailPixels::kWidth, y + ThumbnailPixels::kHeight), parent, id);
    frame->setSelectable(true);
    ThumbnailPixels pixels;
    pixels.fill(clear);
    showInFrame(pixels, false, *frame);
    return frame;
}

void setToggle(ovPictureButton* button, bool on) {
    if (on)
        button->setOn();
    else
        button->setOff();
}

// The menu ids of the built-in kinds are the Shader kind codes themselves; layer maps follow from
// kFirstLayerMapItem, so that id plus 3 gives layer index 3. An id that is neither gives null. The
// caller owns the new shader.
Shader* newShaderOfItem(int menuId) {
    switch (menuId) {
    case Shader::kColor: return new ShaderColor();
    case Shader::kImage: return new ShaderImage();
    case Shader::kGradient: return new ShaderGradient();
    case Shader::kNoisePerlin: return new ShaderNoisePerlin();
    case Shader::kNoiseWorley: return new ShaderNoiseWorley();
    default: break;
    }
    if (menuId >= VellShaderBlock::kFirstLayerMapItem) {
        auto* map = new ShaderLayerMap();
        map->setLayerIndex(menuId - VellShaderBlock::kFirstLayerMapItem);
        return map;
    }
    return nullptr;
}

// The layer map's number, read from its menu id of a shader that is one.
int layerMapItemOf(const Shader& shader) {
    const auto* map = dynamic_cast<const ShaderLayerMap*>(&shader);
    return map != nullptr ? VellShaderBlock::kFirstLayerMapItem + map->layerIndex() : VellShaderBlock::kNoShaderItem;
}

} // namespace

// create() has to come before buildControls, which measures the client area and makes child
// windows of this one. The context may be null and is kept as a pointer, so it must outlive the
// block; it is already used while the kind menus are filled.
VellShaderBlock::VellShaderBlock(const ovRect& rect, ovWindow* parent, int id, bool greyscale,
                                 const MaterialEditorContext* context)
    : ovControl(rect, parent, "", id), greyscale_(greyscale), context_(context) {
    create();
    setBackgroundColor(kFaceGrey, false);
    layer_.resetBlock(true);
    buildControls();
}

VellShaderBlock::~VellShaderBlock() = default;

// Places the controls from the left edge, except for the delete and move buttons, which keep to
// the right one: at a width of 320 they start at 298, 283 and 268, each 15 wide and touching the
// next. showLayer and onCommand use the controls without null tests, so this must have run first.
void VellShaderBlock::buildControls() {
    ovRect client;
    getClientRect(client);
    const int w = client.width();
    preview_ = makeFrame(this, 5, 5, kPreview, RGBAColor{0, 0, 0, 0});
    setTips(preview_, "Click to select the Shader Block",
            "Select this thumbnail to use the Delete, Duplicate,\rCopy and Paste commands, found in the "
            "Material\rCommands menu.");
    onOff_ = new ovCheckbox(ovRect(42, 1, 60, 19), this, "", kOnOff, {}, &kFaceGrey);
    onOff_->check();
    setTips(onOff_, "Turn this shader On or Off");
    blend_ = new ovMenuSlider(ovRect(102, 6, 202, 30), this, kBlend, 0.0, 100.0, 100.0, true, false);
    for (int mode = 1; mode <= 8; ++mode) blend_->menu()->addItem(kBlendNames[mode - 1], mode);
    blend_->menu()->selectItem(1);
    setTips(blend_, "Blend Mode\rThe slider sets Opacity",
            "Sets how this shader is combined\rwith the shaders below it.\r\rThe slider sets how much this "
            "layer\rcontributes to the blending.\r\rIf slider dragging gets slow, hold\rthe Shift key down to turn "
            "off\rreal-time interaction.");
    delete_ = makeButton(this, w - 22, 5, 15, kDelete, kDeletePicture);
    setTips(delete_, "Delete this shader");
    moveDown_ = makeButton(this, w - 37, 5, 15, kMoveDown, kMoveDownPicture);
    setTips(moveDown_, "Move this shader down in the stack");
    moveUp_ = makeButton(this, w - 52, 5, 15, kMoveUp, kMoveUpPicture);
    setTips(moveUp_, "Move this shader up in the stack");

    rgbCaption_ = new ovCaption(ovRect(27, 53, 50, 68), this, "RGB", 0, 0, &kFaceGrey);
    rgbFrame_ = makeFrame(this, 51, 44, kRgbThumbnail, RGBAColor{0, 0, 0, 0});
    setTips(rgbFrame_, "Double-click to change the settings for the RGB shader");
    rgbButtons_[0] = makeButton(this, 89, 44, 14, kRgbSettings, kSettingsPicture);
    setTips(rgbButtons_[0], "Change the settings for the RGB shader");
    rgbButtons_[1] = makeButton(this, 103, 44, 14, kRgbTransform, kTransformPicture);
    setTips(rgbButtons_[1], "Change the transform for the RGB shader");
    rgbButtons_[2] = makeButton(this, 117, 44, 14, kRgbInvert, kInvertOffPicture, kInvertOnPicture);
    setTips(rgbButtons_[2], "Invert the RGB shader", "This is a quick way to invert a\rblack and white image.");
    rgbButtons_[3] = makeButton(this, 131, 44, 14, kRgbRepeat, kRepeatOffPicture, kRepeatOnPicture);
    setTips(rgbButtons_[3], "ON repeats the texture. OFF limits\rthe texture to 1 application.");
    rgbMenu_ = new ovMenu(ovRect(89, 59, 159, 76), this, kRgbMenu, 0, &kFaceGrey, false);
    fillKindMenu(*rgbMenu_);
    setTips(rgbMenu_, "Choose which type of shader\rwill create the RGB color", kKindMenuHelp);

    alphaCaption_ = new ovCaption(ovRect(164, 53, 191, 68), this, "Alpha", 0, 0, &kFaceGrey);
    alphaFrame_ = makeFrame(this, 195, 44, kAlphaThumbnail, RGBAColor{1, 1, 1, 1});
    setTips(alphaFrame_, "Double-click to change the settings for the Alpha shader");
    alphaButtons_[0] = makeButton(this, 233, 44, 14, kAlphaSettings, kSettingsPicture);
    setTips(alphaButtons_[0], "Change the settings for the Alpha shader");
    alphaButtons_[1] = makeButton(this, 247, 44, 14, kAlphaTransform, kTransformPicture);
    setTips(alphaButtons_[1], "Change the transform for the Alpha shader");
    alphaButtons_[2] = makeButton(this, 261, 44, 14, kAlphaInvert, kInvertOffPicture, kInvertOnPicture);
    setTips(alphaButtons_[2], "Flips the effect of the alpha channel");
    alphaButtons_[3] = makeButton(this, 275, 44, 14, kAlphaRepeat, kRepeatOffPicture, kRepeatOnPicture);
    setTips(alphaButtons_[3], "ON repeats the texture. OFF limits\rthe texture to 1 application.");
    alphaMenu_ = new ovMenu(ovRect(233, 59, 303, 76), this, kAlphaMenu, 0, &kFaceGrey, false);
    fillKindMenu(*alphaMenu_);
    setTips(alphaMenu_, "Choose which type of shader\rwill create the Alpha mask", kKindMenuHelp);
    // The casts give the braced list a single element type; with the mixed pointer types the loop
    // would not compile.
    for (ovWindow* control :
         {static_cast<ovWindow*>(preview_), static_cast<ovWindow*>(onOff_), static_cast<ovWindow*>(blend_),
          static_cast<ovWindow*>(delete_), static_cast<ovWindow*>(moveDown_), static_cast<ovWindow*>(moveUp_),
          static_cast<ovWindow*>(rgbCaption_), static_cast<ovWindow*>(rgbFrame_), static_cast<ovWindow*>(rgbMenu_),
          static_cast<ovWindow*>(alphaCaption_), static_cast<ovWindow*>(alphaFrame_),
          static_cast<ovWindow*>(alphaMenu_)})
        controls_.keep(control);
    for (int i = 0; i < 4; ++i) {
        controls_.keep(rgbButtons_[i]);
        controls_.keep(alphaButtons_[i]);
    }
}

// The active layer maps are read at the time of the call, so the menu keeps the maps that were
// active when it was filled. Without a context or without maps the second separator is left out as
// well.
void VellShaderBlock::fillKindMenu(ovMenu& menu) {
    menu.addItem("None", kNoShaderItem);
    menu.addSeparator();
    menu.addItem("Color", Shader::kColor);
    menu.addItem("Image", Shader::kImage);
    menu.addItem("Gradient", Shader::kGradient);
    menu.addItem("Cloudy Noise", Shader::kNoisePerlin);
    menu.addItem("Cellular Noise", Shader::kNoiseWorley);
    const std::vector<int> maps =
        context_ != nullptr && context_->activeLayerMaps ? context_->activeLayerMaps() : std::vector<int>{};
    if (maps.empty()) return;
    menu.addSeparator();
    for (int n : maps) menu.addItem(("Layer Map " + std::to_string(n)).c_str(), kFirstLayerMapItem + n);
}

// Loads a layer into the block but keeps the block's own useLumForAlpha across copyFrom. onCommand
// passes layer_ itself just to refresh the display; the address test then avoids copying the layer
// onto itself.
void VellShaderBlock::setBlock(const ShaderBlock& layer, bool greyscale) {
    if (&layer != &layer_) {
        const bool ownLumForAlpha = layer_.useLumForAlpha;
        layer_.copyFrom(layer);
        layer_.useLumForAlpha = ownLumForAlpha;
    }
    greyscale_ = greyscale;
    showLayer();
}

// Goes one way, from layer_ to the controls. The layer holds the opacity as a fraction and the
// slider as a percentage, so 0.25 shows as 25; the kBlend command converts it back.
void VellShaderBlock::showLayer() {
    layer_.active ? onOff_->check() : onOff_->uncheck();
    blend_->menu()->selectItem(layer_.blendingStyle);
    blend_->setSliderValue(layer_.blendingAmount * 100.0, true);
    setToggle(rgbButtons_[2], layer_.rgbInverted);
    setToggle(rgbButtons_[3], layer_.rgbRepeat);
    setToggle(alphaButtons_[2], layer_.alphaInverted);
    setToggle(alphaButtons_[3], layer_.alphaRepeat);
    showShaderInMenu(*rgbMenu_, layer_.rgbShader());
    showShaderInMenu(*alphaMenu_, layer_.alphaShader());
    renderThumbnails();
    invalidate();
}

// A layer map's item comes from its layer index, since the shader kind alone would not tell one
// map from another. The title is set apart from the item because it shows the shader's short name,
// which need not be the item's text.
void VellShaderBlock::showShaderInMenu(ovMenu& menu, const Shader* shader) {
    int item = kNoShaderItem;
    if (shader != nullptr) item = shader->isLayerMap() ? layerMapItemOf(*shader) : shader->shaderKind;
    // A reloaded layer mostly shows the kinds its block showed: a menu already showing them is left alone.
    if (menu.currentId() != item) menu.selectItem(item);
    const char* title = shader != nullptr ? shader->shortName() : "None";
    if (menu.shownText() != title || !menu.checkMarkShown()) menu.setTitle(title, true, false);
}

// The RGB and alpha thumbnails are rendered straight into the pictures of their frames, which then
// only need repainting. The combined preview goes through previewPixels_ and has to be copied into
// its frame.
void VellShaderBlock::renderThumbnails() {
    renderLayerThumbnailsShown(layer_, greyscale_, previewPixels_, thumbnailPictureOf(*rgbFrame_),
                               thumbnailPictureOf(*alphaFrame_));
    rgbFrame_->invalidate();
    alphaFrame_->invalidate();
    showInFrame(previewPixels_, true, *preview_);
    updateThumbnailTips();
}

// Renders afresh at each call into one buffer that is made at the first. The reference stays good
// as long as the block lives, but the next call overwrites what it shows.
const LayerThumbnails& VellShaderBlock::thumbnails() const {
    if (!inspected_) inspected_ = std::make_unique<LayerThumbnails>();
    renderLayerThumbnails(layer_, greyscale_, kAllThumbnails, *inspected_);
    return *inspected_;
}

// Replaces the double-click tips that buildControls gave these two frames, so those last only
// until the layer is first shown. A side without a shader gets an empty tip.
void VellShaderBlock::updateThumbnailTips() {
    rgbFrame_->setToolTip(layer_.rgbShader() != nullptr ? layer_.rgbShader()->editorHint() : "");
    alphaFrame_->setToolTip(layer_.alphaShader() != nullptr ? layer_.alphaShader()->editorHint() : "");
}

// Settings are carried over only from a shader of the same kind, so choosing the present kind
// again keeps them, while a new kind starts from its defaults. The editor is opened before the
// shader is in the layer, and its result does not decide whether the shader is kept. The caller
// takes ownership; null means no shader.
Shader* VellShaderBlock::createShader(int menuId, int role, const Shader* old) {
    Shader* made = newShaderOfItem(menuId);
    if (made == nullptr) return nullptr;
    if (old != nullptr && old->shaderKind == made->shaderKind) made->copyFrom(*old);
    made->openEditor(this, role, 1);
    return made;
}

// The editor works with the reciprocal of the stored scale: a stored 0.5 is shown as 2, and a 4
// confirmed there is stored as 0.25. A zero stays zero, which avoids the division. Without a
// context or its edit callback the argument comes straight back.
Transform VellShaderBlock::editTransform(const Transform& transform, int which) {
    if (context_ == nullptr || !context_->editTransform) return transform;
    const auto reciprocal = [](const Vector3& s) {
        const auto flip = [](double f) { return f != 0.0 ? 1.0 / f : 0.0; };
        return Vector3(flip(s.x), flip(s.y), flip(s.z));
    };
    Transform shown = transform;
    shown.setScale(reciprocal(transform.scale()));
    // Set only while the editor is open, which is how onCommand knows that a live transform can be
    // read. It points at a local, so it must be null again before this method returns.
    openTransform_ = &shown;
    const bool confirmed = context_->editTransform(shown, this, which);
    openTransform_ = nullptr;
    if (!confirmed) return transform;
    Transform chosen = shown;
    chosen.setScale(reciprocal(shown.scale()));
    return chosen;
}

// The value is either a stage, such as kChangeBegins ahead of a change to layer_, or a command id.
// Most command ids go out after the block has shown the change; for moving and deleting, the owner
// has the work still to do.
void VellShaderBlock::notifyRow(int value) {
    notifyOwner(value, kNotifyKind);
}

// kChangeBegins is sent before the shader is even looked up, so the owner may hear of a change
// that does not follow. An empty side returns false silently, a shader without an editor warns
// first; on false onCommand skips the refresh and the closing notice.
bool VellShaderBlock::openShaderSettings(bool rgb) {
    notifyRow(kChangeBegins);
    Shader* shader = rgb ? layer_.rgbShader() : layer_.alphaShader();
    if (shader == nullptr) return false;
    if (!shader->hasEditor()) {
        if (context_ != nullptr) context_->warn();
        return false;
    }
    return shader->openEditor(this, rgb ? kRgbRole : kAlphaRole, 0);
}

// Unlike openShaderSettings, this warns for an empty side and sends kChangeBegins only once there
// is a shader to change. The context's editor is told the side as 1 for RGB and 2 for alpha.
void VellShaderBlock::changeTransform(bool rgb) {
    Shader* shader = rgb ? layer_.rgbShader() : layer_.alphaShader();
    if (shader == nullptr) {
        if (context_ != nullptr) context_->warn();
        return;
    }
    notifyRow(kChangeBegins);
    shader->setTransform(editTransform(shader->transform, rgb ? 1 : 2));
}

// Takes the commands of the block's own controls and of the editors opened for it. A case that
// breaks out goes on to the common end, which redisplays the layer and then notifies the owner; a
// case that returns skips both. id is a variable because editor and thumbnail commands are turned
// into the settings id of their side, so the owner hears one id for them.
bool VellShaderBlock::onCommand(ovEvent& event) {
    // Tested before the command id, so an announced change is passed up whichever control or
    // editor it comes from.
    if (event.value == kChangeBegins) {
        notifyRow(kChangeBegins);
        return true;
    }
    int id = event.commandId;
    switch (id) {
    case kRgbTransformLive:
    case kAlphaTransformLive: {
        Shader* shader = id == kRgbTransformLive ? layer_.rgbShader() : layer_.alphaShader();
        Transform live;
        // The live transform is taken only while editTransform has its editor open and the context
        // can read it. Otherwise the shader is left alone, but the command still ends as a
        // settings change.
        if (shader != nullptr && openTransform_ != nullptr && context_ != nullptr && context_->readOpenTransform &&
            context_->readOpenTransform(live))
            shader->setTransform(live);
        id = id == kRgbTransformLive ? kRgbSettings : kAlphaSettings;
        break;
    }
    case kRgbEditorChanged: id = kRgbSettings; break;
    case kAlphaEditorChanged: id = kAlphaSettings; break;
    case kPreview:
        // Values 1 and 2 mark a selection about to happen and one just made. They alter nothing in
        // the layer, so they go up without the redisplay; other values reach the common end.
        if (event.value == 1) {
            notifyRow(kThumbnailAboutToSelect);
            return true;
        }
        if (event.value == 2) {
            notifyRow(kSelectionChanged);
            return true;
        }
        break;
    case kOnOff:
        // Sent before the flag is overwritten, so that the owner can still read the old state of
        // the layer. The cases below keep to the same order.
        notifyRow(kChangeBegins);
        layer_.active = onOff_->isChecked();
        break;
    case kBlend: {
        const int mode = blend_->menu()->currentId();
        if (mode != layer_.blendingStyle) notifyRow(kChangeBegins);
        // Modes start at 1, so a lower id from the menu leaves the blending style as it was. On
        // the next line a slider value of 25 becomes 0.25.
        if (mode >= 1) layer_.blendingStyle = mode;
        layer_.blendingAmount = blend_->sliderValue(true) * 0.01;
        break;
    }
    case kRgbThumbnail:
    case kAlphaThumbnail:
        if (event.value == 1) {
            notifyRow(kThumbnailAboutToSelect);
            return true;
        }
        if (event.value == 2) {
            notifyRow(kSelectionChanged);
            return true;
        }
        // Any value other than the two selection notices opens the settings, just as the settings
        // button does.
        id = id == kRgbThumbnail ? kRgbSettings : kAlphaSettings;
        if (!openShaderSettings(id == kRgbSettings)) return true;
        break;
    case kRgbSettings:
    case kAlphaSettings:
        if (!openShaderSettings(id == kRgbSettings)) return true;
        break;
    case kRgbTransform:
    case kAlphaTransform: changeTransform(id == kRgbTransform); break;
    case kRgbInvert:
        notifyRow(kChangeBegins);
        // The layer's flag is flipped without asking the button; showLayer then sets the button to
        // match. The repeat and alpha toggles work the same way.
        layer_.rgbInverted = !layer_.rgbInverted;
        break;
    case kRgbRepeat:
        notifyRow(kChangeBegins);
        layer_.rgbRepeat = !layer_.rgbRepeat;
        break;
    case kAlphaInvert:
        notifyRow(kChangeBegins);
        layer_.alphaInverted = !layer_.alphaInverted;
        break;
    case kAlphaRepeat:
        notifyRow(kChangeBegins);
        layer_.alphaRepeat = !layer_.alphaRepeat;
        break;
    case kRgbMenu:
    case kAlphaMenu: {
        const bool rgb = id == kRgbMenu;
        notifyRow(kChangeBegins);
        ovMenu* menu = rgb ? rgbMenu_ : alphaMenu_;
        // The event carries the chosen item when its value is above 0; otherwise the menu's
        // current item counts.
        const int item = event.value > 0 ? event.value : menu->currentId();
        // Made while the old shader is still in the layer, because createShader may copy its
        // settings. An item that makes no shader hands null to the setter.
        Shader* made = createShader(item, rgb ? kRgbRole : kAlphaRole, rgb ? layer_.rgbShader() : layer_.alphaShader());
        rgb ? layer_.setRgbShader(made) : layer_.setAlphaShader(made);
        break;
    }
    case kMoveUp:
    case kMoveDown:
    // The order of the stack is the owner's business, so the block only reports the id. It touches
    // no member afterwards, which matters if the owner removes or refills this block in answer.
    case kDelete: notifyRow(id); return true;
    default: break;
    }
    // Show first, notify second: when the owner gets the id, the thumbnails already match the
    // changed layer.
    setBlock(layer_, greyscale_);
    notifyRow(id);
    return true;
}

// Points into the block's own layer, so it is good only as long as the block lives. A change made
// through it shows up after the next showLayer.
ShaderBlock* VellShaderBlock::selectedLayer() {
    return preview_->isSelected() ? &layer_ : nullptr;
}

// RGB is asked before alpha, and a selected thumbnail with no shader is passed over. Null can
// therefore mean no selection or an empty side; shaderThumbnailSelected tells the two apart.
Shader* VellShaderBlock::selectedShaderOfBlock() {
    if (rgbFrame_->isSelected() && layer_.rgbShader() != nullptr) return layer_.rgbShader();
    if (alphaFrame_->isSelected() && layer_.alphaShader() != nullptr) return layer_.alphaShader();
    return nullptr;
}

bool VellShaderBlock::shaderThumbnailSelected() const {
    return rgbFrame_->isSelected() || alphaFrame_->isSelected();
}

bool VellShaderBlock::previewSelected() const {
    return preview_->isSelected();
}

// Gives the selected side a copy, RGB first, and works on an empty side too. False means that
// neither thumbnail is selected. It renders no thumbnails and sends the owner no notice itself.
bool VellShaderBlock::pasteShaderIntoBlock(const Shader& shader) {
    if (rgbFrame_->isSelected()) {
        layer_.setRgbShaderCopy(&shader);
        rgbFrame_->setSelected(true, false);
        return true;
    }
    if (alphaFrame_->isSelected()) {
        layer_.setAlphaShaderCopy(&shader);
        alphaFrame_->setSelected(true, false);
        return true;
    }
    return false;
}

void VellShaderBlock::selectPreview() {
    preview_->select();
}

// Covers the combined preview as well as the two shader thumbnails, so that selectedLayer and
// selectedShaderOfBlock both return null afterwards.
void VellShaderBlock::clearBlockSelection() {
    for (ovPictureFrame* frame : {preview_, rgbFrame_, alphaFrame_}) {
        frame->setSelected(false, false);
        frame->invalidate();
    }
}

void VellShaderBlock::relinkLayer(SceneX* scene) {
    layer_.relinkToScene(scene, scene, 0);
}

// Composes the block off screen and copies it over in one go, so that the overlapping fills are
// not seen one after another.
bool VellShaderBlock::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    const int w = client.width(), h = client.height();
    ovFillRect(device, ovRect(0, 0, w, h), kFaceRgb);
    // Below the header the face leaves out a strip 23 wide on the left, painted in the panel's
    // grey. The outline turns at the same corner, x 23 and y 40, so these numbers have to change
    // together.
    ovFillRect(device, ovRect(0, 41, 23, h), kPanelRgb);
    ovFillRect(device, ovRect(1, 1, w, 40), kFaceRgb);
    ovStrokeLines(device, kOutlineRgb, 1, {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {23, h - 1}, {23, 40}, {0, 40}, {0, 0}});
    ovStrokeLines(device, kOutlineRgb, 1, {{23, 40}, {w - 1, 40}});
    // A picture that cannot be found is skipped. The cast is needed because the resource picture
    // comes as const and draw is called on a non-const one.
    if (const ovPicture* notch = ovControl::pictureFromResource(kNotchPicture))
        const_cast<ovPicture*>(notch)->draw(device, 12, 41, 0, 0, 0);
    device.copyTo(&paint);
    return false;
}
