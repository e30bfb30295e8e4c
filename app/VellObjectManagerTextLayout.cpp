// Laying text blocks out again and bringing their character objects in step.
#include "app/VellObjectManager.h"

#include "panels/text/TextBlockFonts.h"
#include "scene/SceneX.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "views/TextBlockLayout.h"

#include <stdexcept>

std::unique_ptr<TextBlock> VellObjectManager::snapshotTextBlock(TextBlock* block) {
    if (!textScratchScene_) textScratchScene_ = std::make_unique<SceneX>("text scratch");
    constexpr int kSnapshotCopy = 2;
    return std::make_unique<TextBlock>(textScratchScene_.get(), block, kSnapshotCopy);
}

int VellObjectManager::relayoutTextBlock(TextBlock* block, bool resetTransforms, bool createObjects) {
    std::unique_ptr<TextBlock> snapshot = snapshotTextBlock(block);
    if (block->scene()->findObjectStyle("defaultObjXStyle") == nullptr)
        throw std::logic_error("the scene has no defaultObjXStyle to lay its text out with");
    // The fonts first, so that the layout measures the characters in them.
    rebuildTextBlockFonts(block);
    TextAttr defaults;
    layoutTextBlockLines(*block, block->maxWidth(), defaults);
    DynArray<Object*> existing;
    collectTextCharObjects(block, block, existing);
    // The whitespace option as the objects show it.
    bool whitespace = block->createsWhitespaceObjects();
    if (existing.count() == block->visibleCount())
        whitespace = false;
    else if (existing.count() == block->charCount())
        whitespace = true;
    TextRebuildOptions options;
    options.resetTransforms = resetTransforms;
    options.createWhitespaceObjects = whitespace;
    options.createObjects = createObjects;
    return rebuildTextObjects(block, snapshot.get(), options);
}

void VellObjectManager::relayoutAllTextBlocks(bool resetTransforms) {
    SceneX* scene = VellObjectManager::scene();
    if (scene == nullptr) return;
    // The blocks that stand for objects; an editor block only holds the typed text.
    DynArray<TextBlock*> blocks;
    for (int i = 0; i < scene->textBlockCount(); ++i) {
        auto* block = static_cast<TextBlock*>(scene->textBlockAt(i));
        if (block->objectBlock() == nullptr) blocks.append(block);
    }
    for (TextBlock* block : blocks) {
        block->renumberChars();
        relayoutTextBlock(block, resetTransforms, true);
    }
}
