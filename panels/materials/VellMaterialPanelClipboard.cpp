// The Material Editor's selection of one thumbnail and the material part of the object clipboard.
#include "panels/materials/VellMaterialPanel.h"

#include "document/ObjectScrap.h"
#include "panels/materials/VellMaterialChannel.h"
#include "panels/materials/VellShaderBlock.h"
#include "shading/MaterialChannel.h"
#include "shading/MaterialX.h"
#include "shading/Shader.h"
#include "toolkit/ovMenu.h"

// Finds the selected thumbnail by asking the rows in order, and moves its channel stack, layer or
// shader between the material and the object scrap. The rows hold the selection themselves and the
// panel keeps no copy, so the methods scan rows_ afresh. A paste asks canPaste first, changes the
// row, then sends a kValuesChanged message in the row's name, so that the normal edit path applies
// and spreads the result. Deleting and duplicating a layer go through the commands of the block
// and the row.
void VellMaterialPanel::clearAllThumbnailSelections() {
    for (VellMaterialChannel* row : rows_) row->clearThumbnailSelection();
}

// Rows are asked by index and the first one with a selection settles the answer; within a row the
// channel thumbnail outranks a layer, and a layer outranks a shader.
int VellMaterialPanel::selectionKind() const {
    for (VellMaterialChannel* row : rows_) {
        if (row->isThumbnailSelected()) return kChannelSelected;
        if (row->selectedBlockIndex() >= 0) return kLayerSelected;
        if (row->hasSelectedShaderThumbnail()) return kShaderSelected;
    }
    return kNothingSelected;
}

// True means that a selected layer was found and its block was sent the delete command.
bool VellMaterialPanel::deleteSelectedBlock() {
    for (VellMaterialChannel* row : rows_) {
        const int index = row->selectedBlockIndex();
        if (index < 0) continue;
        row->block(index)->sendCommand(VellShaderBlock::kDelete, 0, ovControl::kNotifyKind);
        return true;
    }
    return false;
}

bool VellMaterialPanel::canPaste(int* kind) const {
    const int selected = selectionKind();
    // Filled in before the scrap is looked at, so the caller learns the selection even when the
    // answer is false.
    if (kind != nullptr) *kind = selected;
    const ObjectScrap* scrap = context_.scrap;
    if (scrap == nullptr) return false;
    DynArray<ShaderBlock> stack{0, 10};
    scrap->shaderBlocksScrap(stack);
    // The first kind found in the scrap decides. With a stack in it and a layer selected the
    // answer is false, and no single layer is looked for.
    if (!stack.isEmpty()) return selected == kChannelSelected;
    if (scrap->shaderBlockScrap() != nullptr) return selected == kLayerSelected;
    if (scrap->shaderScrap() != nullptr) return selected == kShaderSelected;
    return false;
}

bool VellMaterialPanel::copy() {
    ObjectScrap* scrap = context_.scrap;
    if (scrap == nullptr) return false;
    for (VellMaterialChannel* row : rows_) {
        // A selected channel without layers is passed over, so it never replaces the scrap with an
        // empty stack.
        if (!row->isThumbnailSelected() || row->blockCount() == 0) continue;
        DynArray<ShaderBlock> stack{0, 10};
        for (int i = 0; i < row->blockCount(); ++i) stack.append(row->block(i)->layer());
        scrap->setShaderBlocksScrap(stack);
        return true;
    }
    for (VellMaterialChannel* row : rows_)
        if (ShaderBlock* layer = row->selectedBlock()) {
            scrap->setShaderBlockScrap(layer);
            return true;
        }
    for (VellMaterialChannel* row : rows_)
        if (Shader* shader = row->selectedShader()) {
            scrap->setShaderScrap(shader);
            return true;
        }
    return false;
}

bool VellMaterialPanel::paste() {
    int kind = kNothingSelected;
    if (!canPaste(&kind)) return false;
    MaterialX* material = currentMaterial();
    if (material == nullptr) return false;
    // Taken after the checks and before the first change, so a paste refused above leaves no step.
    recordUndo();
    const ObjectScrap& scrap = *context_.scrap;
    for (int index = 0; index < rows_.count(); ++index) {
        VellMaterialChannel* row = rows_[index];
        MaterialChannel* channel = material->channel(index);
        bool pasted = false;
        if (kind == kChannelSelected && row->isThumbnailSelected()) {
            DynArray<ShaderBlock> stack{0, 10};
            scrap.shaderBlocksScrap(stack);
            DynArray<ShaderBlock*> layers{0, 10};
            // These point into the local stack, so they are good only within this block.
            for (ShaderBlock& layer : stack) layers.append(&layer);
            row->replaceStack(layers);
            row->relinkToScene(scene());
            pasted = true;
        } else if (kind == kLayerSelected && row->selectedBlockIndex() >= 0) {
            VellShaderBlock* block = row->block(row->selectedBlockIndex());
            block->layer().copyFrom(*scrap.shaderBlockScrap());
            // The flag follows the channel the layer lands in, not the scrap.
            block->layer().useLumForAlpha = channel->layerLumForAlpha();
            pasted = true;
        } else if (kind == kShaderSelected && row->hasSelectedShaderThumbnail()) {
            pasted = row->pasteShader(*scrap.shaderScrap());
        }
        if (!pasted) continue;
        if (kind != kChannelSelected) {
            row->storeToChannel(channel);
            row->loadFromChannel(channel);
            row->relinkToScene(scene());
        }
        // Row 3 sends id 103, which onCommand turns back into index 3.
        sendCommand(kFirstRow + index, VellMaterialChannel::kValuesChanged, ovControl::kNotifyKind);
        return true;
    }
    return false;
}

bool VellMaterialPanel::duplicateSelectedBlock() {
    for (int index = 0; index < rows_.count(); ++index) {
        VellMaterialChannel* row = rows_[index];
        const int selected = row->selectedBlockIndex();
        if (selected < 0) continue;
        // Copying needs the selection, so it comes before the clearing. The scrap's earlier
        // content is replaced, and paste fills the layer that is selected after the add.
        copy();
        clearAllThumbnailSelections();
        row->sendCommand(VellMaterialChannel::kAddButton, selected + 1, ovControl::kNotifyKind);
        paste();
        return true;
    }
    return false;
}

bool VellMaterialPanel::cut() {
    const int kind = selectionKind();
    bool channelWithLayers = false;
    for (VellMaterialChannel* row : rows_)
        if (row->isThumbnailSelected() && row->blockCount() > 0) channelWithLayers = true;
    if (channelWithLayers || kind == kLayerSelected || kind == kShaderSelected) {
        context_.warn();
        return true;
    }
    return false;
}

bool VellMaterialPanel::deleteSelection() {
    if (deleteSelectedBlock()) return true;
    return cut();
}

// The items keep these states until the next call, so command handling ends by calling this again.
void VellMaterialPanel::updateCommandMenu() {
    if (menu_ == nullptr) return;
    const int kind = selectionKind();
    const bool pasteFits = canPaste(nullptr);
    menu_->enableItem(kDeleteSelectedBlock, kind == kLayerSelected);
    menu_->enableItem(kDuplicateSelectedBlock, kind == kLayerSelected);
    menu_->enableItem(kCopySelection, kind != kNothingSelected);
    menu_->enableItem(kPasteSelection, kind != kNothingSelected && pasteFits);
}
