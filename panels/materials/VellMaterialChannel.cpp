// A channel row of the Material Editor: its layer blocks, its commands and its thumbnail.
#include "panels/materials/VellMaterialChannel.h"

#include "panels/materials/MaterialEditorContext.h"
#include "panels/materials/VellShaderBlock.h"
#include "shading/MaterialChannel.h"
#include "shading/ShaderBlock.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColor.h"
#include "platform/win/WinConstants.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovPictureFrame.h"
#include "toolkit/ovTwirlyPaneContents.h"

namespace {

// Keeps a channel's layers as a stack of block controls and turns what happens in them into
// notices for the owning panel. Loading fills the blocks from the channel, edits change only the
// blocks, and storeToChannel writes them back, so between an edit and the next store the two may
// differ. Commands enter through onCommand, which sorts them by control id; block ids encode the
// block's index, so each change of the stack has to be followed by layoutBlocks. An edit is framed
// by kEditBegins and then kLayersChanged or kValuesChanged. The thumbnail is composited from the
// block previews and the blending stored in the channel.
constexpr int kAddPicture = 20644;
constexpr int kStackTopPicture = 20648;
constexpr COLORREF kStackBlack = RGB(0, 0, 0);
constexpr COLORREF kStackGrey = RGB(90, 90, 90);
// The row's greys, in 16-bit channels: the panel behind the controls.
const ovColor kPanelGrey(32767, 32767, 32767);

} // namespace

VellMaterialChannel::VellMaterialChannel(const ovRect& rect, ovWindow* parent, int id, int closedHeight, bool greyscale,
                                         const MaterialEditorContext* context)
    : ovTwirlyPane(rect, parent, id, "", false, true, closedHeight), greyscale_(greyscale), context_(context) {
    ovWindow* inside = contents();
    // controls_ owns the control and the member is a borrowed pointer, so nothing else may delete
    // it. The same goes for the other controls built here and in the derived kinds.
    thumbnail_ = controls_.keep(new ovPictureFrame(
        ovRect(15, 5, 15 + ThumbnailPixels::kWidth, 5 + ThumbnailPixels::kHeight), inside, kThumbnail));
    thumbnail_->setSelectable(true);
    thumbnail_->setToolTip("If blank, click to Load a Texture Map.");
    thumbnail_->setHelpText("Once you see a little arrow next to the thumbnail,\rclick it to disclose the shader "
                            "controls.\r\rHoles in a texture map reveal the base color or\ranother map lower in the "
                            "stack.");
    channelBox_ =
        controls_.keep(new ovCheckbox(ovRect(51, 0, 141, 18), inside, "Channel", kChannelBox, {}, &kPanelGrey));
    // The box itself holds the channel's on/off state, there is no separate flag; a new row starts
    // switched on.
    channelBox_->check();
    channelBox_->setToolTip("Turns this channel On or Off");
    const int w = contentsWidth();
    add_ = controls_.keep(new ovPictureButton(ovRect(w - 22, 5, w - 7, 20), inside, kAddButton, 0));
    add_->setNormalPicture(kAddPicture);
    add_->setPressedPicture(kAddPicture);
    add_->setToolTip("Add a new shader to this channel");
    // A new row has no layers, so there is nothing to disclose until onAddLayer or a load brings
    // one.
    hideTwirl(true);
    // A virtual call made during construction stays in this class: flatBackground answers false
    // here even for a colour row, and its base colour can first show at a later render.
    renderThumbnail();
}

VellMaterialChannel::~VellMaterialChannel() {
    // The blocks and controls were built inside contents(), which comes from the base pane. The
    // base is destroyed after this body, so they are deleted while their parent still exists.
    destroyBlocks();
    controls_.clear();
}

int VellMaterialChannel::contentsWidth() const {
    ovRect client;
    contents()->getClientRect(client);
    return client.width();
}

void VellMaterialChannel::setTitle(const char* text) {
    channelBox_->setLabel(text);
}

void VellMaterialChannel::setActive(bool on) {
    on ? channelBox_->check() : channelBox_->uncheck();
}

bool VellMaterialChannel::isActive() const {
    return channelBox_->isChecked();
}

void VellMaterialChannel::notifyPanel(int value) {
    notifyOwner(value, kNotifyKind);
}

// Leaves the row without blocks but does not touch the layout, the twirl or the channel;
// replaceStack does that afterwards. Pointers got from block() or selectedBlock() are dangling
// from here on.
void VellMaterialChannel::destroyBlocks() {
    for (VellShaderBlock* block : blocks_) delete block;
    blocks_.setCount(0);
}

// Stacks the blocks from the closed height down with one pixel between them and renumbers their
// ids by position. With a closed height of 60 and blocks 80 high, the tops are 60, 141 and 222 and
// the ids 100000, 100001 and 100002. Without the renumbering, onCommand would apply a block's
// command to the wrong index after a move or removal.
void VellMaterialChannel::layoutBlocks() {
    int y = closedHeight();
    for (int i = 0; i < blocks_.count(); ++i) {
        VellShaderBlock* block = blocks_[i];
        ovRect r;
        block->getBounds(r);
        block->setBounds(ovRect(r.left(), y, r.right(), y + r.height()));
        block->setControlId(kFirstBlockId + i);
        y += r.height() + 1;
    }
}

// Not a plain query: it moves the blocks first, as the answer is read from the last block's
// bounds. Two blocks of 80 under a closed height of 60 end at 221, which gives 223.
int VellMaterialChannel::openHeight() {
    layoutBlocks();
    if (blocks_.isEmpty()) return closedHeight();
    ovRect last;
    blocks_[blocks_.count() - 1]->getBounds(last);
    // The pane's frame adds a pixel above and below its contents.
    return last.bottom() + 2;
}

VellShaderBlock* VellMaterialChannel::addBlock(const ShaderBlock* templateLayer, int position) {
    const int w = contentsWidth();
    const ovRect rect(kBlockLeft, closedHeight(), w, closedHeight() + kBlockHeight);
    // The id given here is provisional: it suits an appended block, and layoutBlocks below
    // corrects it for an inserted one.
    auto* block = new VellShaderBlock(rect, contents(), kFirstBlockId + blocks_.count(), greyscale_, context_);
    if (position < 1) {
        blocks_.append(block);
        if (templateLayer != nullptr) block->layer().copyFrom(*templateLayer);
    } else {
        // Position counts from 1 here: 1 puts the new block after the one at index 0, so 0 is free
        // to mean append.
        blocks_.insertAfter(block, position - 1);
        block->selectPreview();
        if (templateLayer != nullptr) block->layer().copyFrom(*templateLayer);
    }
    block->show();
    layoutBlocks();
    return block;
}

// Deletes the block for good and moves the later ones up: with three blocks, removing index 1
// turns id 100002 into 100001. An index outside the stack changes nothing and answers false.
bool VellMaterialChannel::removeBlock(int index) {
    if (index < 0 || index >= blocks_.count()) return false;
    delete blocks_[index];
    blocks_.removeAt(index, 1);
    layoutBlocks();
    return true;
}

// Swaps only the pointers, so a block keeps its controls and layer while its place and id change.
// The top block cannot go up, and false lets the caller warn the user.
bool VellMaterialChannel::moveBlockUp(int index) {
    if (index < 1 || index >= blocks_.count()) return false;
    std::swap(blocks_[index], blocks_[index - 1]);
    layoutBlocks();
    return true;
}

bool VellMaterialChannel::moveBlockDown(int index) {
    if (index < 0 || index >= blocks_.count() - 1) return false;
    std::swap(blocks_[index], blocks_[index + 1]);
    layoutBlocks();
    return true;
}

void VellMaterialChannel::showOrCloseForLayers() {
    // With layers the row stays open or closed as it was; only an empty row is forced shut, and
    // its twirl hidden.
    if (!blocks_.isEmpty()) {
        showTwirl(isOpen());
        return;
    }
    relayoutClosed(true);
    hideTwirl(true);
}

// Reuses, adds or deletes blocks until they match the channel's layers: three blocks and two
// layers delete the last block and refill the others. A null channel empties the row. The channel
// is kept as a borrowed pointer that later renders and relinks read, so it must outlive its use
// here or be replaced by another load.
void VellMaterialChannel::loadFromChannel(MaterialChannel* channel) {
    channel_ = channel;
    // The blocks there are reused, as a reloaded row shows the same controls: only their layers change.
    const int wanted = channel != nullptr ? channel->layerCount() : 0;
    while (blocks_.count() > wanted) removeBlock(blocks_.count() - 1);
    // A reused block may now show a different layer, so its old selection must not carry over.
    for (VellShaderBlock* block : blocks_) block->clearBlockSelection();
    if (channel != nullptr) {
        const bool grey = channel->valueKind == MaterialChannel::kValue;
        for (int i = 0; i < channel->layerCount(); ++i) {
            const ShaderBlock& source = *channel->layerAt(i);
            VellShaderBlock* block = i < blocks_.count() ? blocks_[i] : addBlock(&channel->newLayerTemplate(), 0);
            // The layer keeps its own luminance-for-alpha flag, so that loading and storing change nothing.
            block->layer().useLumForAlpha = source.useLumForAlpha;
            block->setBlock(source, grey);
        }
    }
    // Comes after the blocks are filled, because the composite reads their preview images.
    renderThumbnail();
    showOrCloseForLayers();
    layoutBlocks();
}

void VellMaterialChannel::storeToChannel(MaterialChannel* channel) {
    if (channel == nullptr) return;
    // Clearing keeps the channel's storage; each append copies the block's layer with clones of its shaders.
    channel->clearLayers();
    // Stack order becomes layer order: block 0 is appended first.
    for (VellShaderBlock* block : blocks_) channel->appendLayer(&block->layer());
}

// The list must not point at this row's own layers, since the blocks are deleted before it is
// read; selectedStack hands out copies for that reason. Without a channel the row simply ends up
// empty.
void VellMaterialChannel::replaceStack(const DynArray<ShaderBlock*>& layers) {
    destroyBlocks();
    if (channel_ != nullptr) {
        const bool grey = channel_->valueKind == MaterialChannel::kValue;
        for (const ShaderBlock* layer : layers) {
            VellShaderBlock* block = addBlock(&channel_->newLayerTemplate(), 0);
            block->layer().useLumForAlpha = channel_->layerLumForAlpha();
            block->setBlock(*layer, grey);
        }
        // Stored before the notice and the render, so that both find the new layers in the
        // channel.
        storeToChannel(channel_);
    }
    notifyPanel(kLayersChanged);
    renderThumbnail();
    showOrCloseForLayers();
    layoutBlocks();
}

void VellMaterialChannel::relinkToScene(SceneX* scene) {
    // Layer by layer: the channel's own relink would reset every layer's luminance-for-alpha flag, and an edit must
    // change nothing it does not touch.
    if (channel_ != nullptr)
        for (int i = 0; i < channel_->layerCount(); ++i) channel_->layerAt(i)->relinkToScene(scene, scene, 0);
    // The blocks hold their own copies of the shaders, so relinking the channel's layers alone
    // would leave the editing copies behind.
    for (VellShaderBlock* block : blocks_) block->relinkLayer(scene);
}

bool VellMaterialChannel::isThumbnailSelected() const {
    return thumbnail_->isSelected();
}

// The pointer leads into the block's own layer, not the channel's: it ends with the block, and a
// change made through it reaches the channel only at the next store.
ShaderBlock* VellMaterialChannel::selectedBlock() {
    const int index = selectedBlockIndex();
    return index >= 0 ? &blocks_[index]->layer() : nullptr;
}

int VellMaterialChannel::selectedBlockIndex() const {
    for (int i = 0; i < blocks_.count(); ++i)
        if (blocks_[i]->previewSelected()) return i;
    return -1;
}

// The first block from index 0 that has a selected shader decides; null when none has.
Shader* VellMaterialChannel::selectedShader() {
    for (VellShaderBlock* block : blocks_)
        if (Shader* shader = block->selectedShaderOfBlock()) return shader;
    return nullptr;
}

bool VellMaterialChannel::hasSelectedShaderThumbnail() const {
    for (const VellShaderBlock* block : blocks_)
        if (block->shaderThumbnailSelected()) return true;
    return false;
}

// Offers the shader to the blocks in stack order and stops at the first that takes it, so at most
// one block changes.
bool VellMaterialChannel::pasteShader(const Shader& shader) {
    for (VellShaderBlock* block : blocks_)
        if (block->pasteShaderIntoBlock(shader)) return true;
    return false;
}

void VellMaterialChannel::clearThumbnailSelection() {
    thumbnail_->setSelected(false, false);
    thumbnail_->invalidate();
    for (VellShaderBlock* block : blocks_) block->clearBlockSelection();
}

void VellMaterialChannel::selectedStack(DynArray<ShaderBlock*>& out) {
    // Empties the list without deleting what its pointers led to, so a caller that owns earlier
    // copies frees them first.
    out.setCount(0);
    if (!isThumbnailSelected()) return;
    for (VellShaderBlock* block : blocks_) out.append(new ShaderBlock(block->layer()));
}

RGBAColor VellMaterialChannel::backgroundSample(int x, int y) const {
    RGBAColor base;
    return flatBackground(base) ? base : checkerboardSample(x, y);
}

void VellMaterialChannel::renderThumbnail() {
    std::vector<ChannelThumbnailLayer> layers;
    for (int i = 0; i < blocks_.count(); ++i) {
        ChannelThumbnailLayer layer;
        layer.preview = &blocks_[i]->previewImage();
        layer.active = blocks_[i]->layer().active;
        // Blending comes from the channel's layer at the block's index, as stored by the last apply.
        const ShaderBlock* stored =
            channel_ != nullptr && i < channel_->layerCount() ? channel_->layerAt(i) : &blocks_[i]->layer();
        layer.amount = stored->blendingAmount;
        layer.blendMode = stored->blendingStyle;
        layers.push_back(layer);
    }
    const bool baseColorOn = channel_ != nullptr && channel_->usesBaseColor();
    RGBAColor base;
    // The base is passed as null when there is no flat colour, and composited_ keeps its state
    // from one call to the next.
    compositeChannelThumbnailIfChanged(layers, baseColorOn, flatBackground(base) ? &base : nullptr, thumbnailPixels_,
                                       composited_);
    showInFrame(thumbnailPixels_, false, *thumbnail_);
}

void VellMaterialChannel::drawContents(ovDevice& device) {
    if (!blocks_.isEmpty()) drawStackLines(device);
}

void VellMaterialChannel::drawStackLines(ovDevice& device) {
    const ovPicture* top = ovControl::pictureFromResource(kStackTopPicture);
    int pictureHeight = 0;
    if (top != nullptr) {
        const_cast<ovPicture*>(top)->draw(device, 20, 37, 0, 0, 0);
        pictureHeight = top->height();
    }
    // The trunk starts below the top picture, or at 37 if the picture is missing. Each branch sits
    // 20 pixels into its block's pitch of 81: with a picture 16 high, y0 is 53 and the branches
    // are at 73 and 154. The fixed pitch fits only while blocks are kBlockHeight tall.
    const int y0 = 37 + pictureHeight;
    const int last = blocks_.count() - 1;
    int start = y0;
    for (int i = 0; i <= last; ++i) {
        const int yi = y0 + kBlockPitch * i + 20;
        ovStrokeLines(device, kStackBlack, 1, {{24, start}, {24, yi}});
        ovStrokeLines(device, kStackBlack, 1, {{24, yi}, {32, yi}});
        const bool end = i == 0 || i == last;
        ovStrokeLines(device, kStackGrey, 1, {{23, start}, {23, end ? yi + 1 : yi}});
        ovStrokeLines(device, kStackGrey, 1, {{end ? 23 : 25, yi + 1}, {32, yi + 1}});
        start = yi;
    }
}

void VellMaterialChannel::onAddLayer(int value) {
    // Sent before the stack changes, so the panel can still see the state the edit starts from.
    notifyPanel(kEditBegins);
    VellShaderBlock* made = nullptr;
    if (value == kAddImageLayer) {
        if (channel_ == nullptr) return;
        made = addBlock(&channel_->imageLayerTemplate(), 0);
    } else {
        made = addBlock(channel_ != nullptr ? &channel_->newLayerTemplate() : nullptr, value);
    }
    made->setBlock(made->layer(), greyscale_);
    if (value == kAddImageLayer && !blocks_.isEmpty())
        blocks_[0]->sendCommand(VellShaderBlock::kRgbSettings, 0, kNotifyKind);
    // openHeight also lays the blocks out, so the pane gets a height that includes the new block
    // before it is opened.
    setOpenHeight(openHeight());
    showTwirl(true);
    relayout(true);
    notifyPanel(kLayersChanged);
}

bool VellMaterialChannel::onBlockCommand(int index, int value) {
    switch (value) {
    case VellShaderBlock::kThumbnailAboutToSelect: notifyPanel(kThumbnailClicked); break;
    case VellShaderBlock::kSelectionChanged: notifyPanel(kThumbnailSelectionChanged); break;
    case VellShaderBlock::kOnOff:
        notifyPanel(kEditBegins);
        notifyPanel(kValuesChanged);
        break;
    case VellShaderBlock::kMoveUp:
    case VellShaderBlock::kMoveDown: {
        // The move is tried first, so a refused one, such as moving block 0 up, only warns and
        // begins no edit. The channel still has the old order when kEditBegins goes out, as only
        // the blocks were swapped.
        const bool moved = value == VellShaderBlock::kMoveUp ? moveBlockUp(index) : moveBlockDown(index);
        if (moved) {
            notifyPanel(kEditBegins);
            notifyPanel(kValuesChanged);
        } else if (context_ != nullptr) {
            context_->warn();
        }
        break;
    }
    case VellShaderBlock::kDelete:
        notifyPanel(kEditBegins);
        if (removeBlock(index)) {
            notifyPanel(kLayersChanged);
            if (blocks_.isEmpty()) {
                relayoutClosed(true);
                hideTwirl(true);
            }
        }
        break;
    default:
        // Other values are swallowed: the command counts as handled, but the panel hears nothing.
        if (value == 1 || value == 2 || value == VellShaderBlock::kBlend ||
            (value >= VellShaderBlock::kRgbThumbnail && value <= VellShaderBlock::kAlphaMenu))
            notifyPanel(kValuesChanged);
        break;
    }
    return true;
}

bool VellMaterialChannel::onCommand(ovEvent& event) {
    // Tested before the id, so the start of an edit is passed on whichever control or block it
    // comes from.
    if (event.value == kEditBegins) {
        notifyPanel(kEditBegins);
        return true;
    }
    if (event.commandId == kTwirlCommand) return ovTwirlyPane::onCommand(event);
    const int id = event.commandId;
    // The id gives the index back: 100002 is block 2. Ids of the row's own controls must therefore
    // stay below kFirstBlockId.
    if (id >= kFirstBlockId) return onBlockCommand(id - kFirstBlockId, event.value);
    switch (id) {
    case kThumbnail:
        if (event.value == 1) notifyPanel(kThumbnailClicked);
        // An empty row has no stack to select, so a click on its thumbnail asks for an image layer
        // instead.
        if (blocks_.isEmpty()) onAddLayer(kAddImageLayer);
        if (event.value == 2) notifyPanel(kThumbnailSelectionChanged);
        return true;
    case kChannelBox:
        notifyPanel(kEditBegins);
        notifyPanel(kValuesChanged);
        return true;
    case kAddButton:
        // Lets -1, 0 and positive positions through; anything lower is ignored.
        if (event.value == 0 || event.value == kAddImageLayer || event.value > 0) onAddLayer(event.value);
        return true;
    // False leaves the id to the derived kinds, which call this method first and then look for
    // their own controls.
    default: return false;
    }
}
