// The program's own clipboard: copying objects with their text blocks into the scrap scene and pasting them.
#include "document/ObjectScrap.h"

#include "animation/AnimTrackSegment.h"
#include "document/MemberCopying.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileT.h"
#include "foundation/Matrix4.h"
#include "foundation/NameRef.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/Shader.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* kBlockSuffix = " Block";

// Null both for an object that is no glyph and for a glyph without a block, so callers need a
// single test.
TextBlock* glyphBlock(Object* object) {
    TextBlock* block = nullptr;
    return TextBlock::getGlyphTextBlock(object, &block) ? block : nullptr;
}

// A name free in the scene: the base itself when nothing holds it (as a member or a text's official name), else
// its next numbered variant that is free.
} // namespace

// A member's name and a text's official name are looked up separately, and a candidate counts as
// free only when neither lookup finds it. The base is cut to 255 characters first.
std::string freeTextBlockName(SceneX* scene, const char* base) {
    auto taken = [scene](const char* name) {
        return scene->findMember(name) != nullptr || scene->findTextBlockByOfficialName(name) != nullptr;
    };
    char name[256];
    std::snprintf(name, sizeof name, "%s", base);
    if (!taken(name)) return name;
    scene->makeUniqueName(name);
    // The scene's own answer knows members only and would give the same name again while an official name
    // holds it: count on from there.
    const char* dot = std::strrchr(name, '.');
    // The stem keeps the dot: "Title.1" splits into "Title." and 1, so the next candidate tried is
    // "Title.2". It is a string of its own because the loop below overwrites the name buffer.
    const std::string stem(name, dot != nullptr ? static_cast<size_t>(dot - name + 1) : std::strlen(name));
    unsigned long counter = dot != nullptr ? std::strtoul(dot + 1, nullptr, 10) : 0;
    while (taken(name)) std::snprintf(name, sizeof name, "%s%lu", stem.c_str(), ++counter);
    return name;
}

namespace {

// The two blocks of a text, each naming the other.
void linkPair(TextBlock* objectBlock, TextBlock* editorBlock) {
    objectBlock->setEditorLink(editorBlock, false);
    editorBlock->setObjectLink(objectBlock, false);
}

// An object block copy makes an editor block of its own: it goes, so that the partner copied next takes its
// place.
void dropMadePartner(SceneX* scene, TextBlock* copy) {
    // The made block is fetched before the link is cleared, as it is reached through that link;
    // clearing before destroying keeps the copy from pointing at a deleted member.
    TextBlock* made = copy->editorBlock();
    copy->setEditorLink(nullptr, false);
    if (made != nullptr && made != copy) scene->destroyMember(made);
}

TextBlock* copyBlock(SceneX* target, TextBlock* block) {
    return static_cast<TextBlock*>(copyMemberIntoScene(target, block, kCopyNew, nullptr));
}

} // namespace

// The scrap starts with an empty scene, not a null one; setCurveScrap is what leaves it null.
ObjectScrap::ObjectScrap() : scene_(std::make_unique<SceneX>(kSceneName)) {}

// Defined here because the header only forward-declares the types its unique pointers delete.
ObjectScrap::~ObjectScrap() = default;

void ObjectScrap::setSegmentScrap(SegmentList segments) {
    segmentScrap_ = std::move(segments);
}

// The scene is null after setCurveScrap, which counts as holding no objects.
bool ObjectScrap::hasObjects() const {
    return scene_ != nullptr && scene_->objectCount() > 0;
}

void ObjectScrap::objects(DynArray<Object*>& out) const {
    out.setCount(0);
    for (int i = 0; scene_ != nullptr && i < scene_->objectCount(); ++i) out.append(scene_->objectAt(i));
}

// Replaces the scrap in three steps: settle the copy order, copy the text blocks, then copy the
// objects. The two index arrays get one entry per object in that order, and paste reads them by an
// object's place in the scrap scene.
void ObjectScrap::copyObjects(const DynArray<Object*>& list) {
    scene_.reset();
    scene_ = std::make_unique<SceneX>(kSceneName);
    parentIndex_.setCount(0);
    textBlockIndex_.setCount(0);

    // The copy order: a glyph brings every glyph of its block, once.
    DynArray<Object*> order(0, 10);
    DynArray<TextBlock*> blocks(0, 10);
    for (Object* object : list) {
        TextBlock* block = glyphBlock(object);
        if (block == nullptr) {
            order.append(object);
            textBlockIndex_.append(-1);
            continue;
        }
        // The block's first glyph already brought the others. With a cube and both glyphs of "AB"
        // listed, the order is cube, A, B and the block indices are -1, 0, 0.
        if (blocks.indexOf(block) >= 0) continue;
        const int index = blocks.append(block);
        DynArray<Object*> glyphs(0, 10);
        block->collectGlyphObjects(glyphs);
        for (Object* glyph : glyphs) {
            order.append(glyph);
            textBlockIndex_.append(index);
        }
    }
    // Object blocks enter the scrap in the order of this list, which the block indices count by.
    copyTextBlocks(blocks);

    // Filled for the whole order before any parent is looked up, so a parent is found wherever it
    // stands in the list.
    std::unordered_map<const DAGNode*, int> position;
    for (int i = 0; i < order.count(); ++i) position[order[i]] = i;
    for (Object* object : order) {
        DAGNode* parent = object->parent();
        auto found = parent != nullptr ? position.find(parent) : position.end();
        // -1 stands for no parent or one that was not copied. A group followed by its child gives
        // -1, 0.
        parentIndex_.append(found != position.end() ? found->second : -1);
        auto* copy = static_cast<Object*>(copyMemberIntoScene(scene_.get(), object, kCopyNewLinked, nullptr));
        // A child copied without its parent keeps its place in the world.
        if (copy != nullptr && parent != nullptr && found == position.end() && !object->isTopLevel())
            copy->transform().setMatrix(object->worldMatrix());
    }
    // Objects and curves replace each other; the shader and segment scraps stay.
    curveScrap_.setCount(0);
}

// Each editor partner is copied right after its object block. pasteTextBlocks relies on that order
// to pair them again.
void ObjectScrap::copyTextBlocks(const DynArray<TextBlock*>& blocks) {
    for (TextBlock* block : blocks) {
        TextBlock* copy = copyBlock(scene_.get(), block);
        if (copy == nullptr) continue;
        dropMadePartner(scene_.get(), copy);
        TextBlock* partner = block->editorBlock();
        if (partner == nullptr) continue;
        TextBlock* partnerCopy = copyBlock(scene_.get(), partner);
        if (partnerCopy != nullptr) linkPair(copy, partnerCopy);
    }
}

// Pastes the blocks in scrap order, so that a glyph's block index finds its block in the pasted
// list. Final names and origins are set in a second pass, once every pair is linked.
void ObjectScrap::pasteTextBlocks(SceneX* target, DynArray<TextBlock*>& pasted) {
    for (int i = 0; i < scene_->textBlockCount(); ++i) {
        auto* block = static_cast<TextBlock*>(scene_->textBlockAt(i));
        // A block without an object block is one itself; any other is the editor partner of the
        // block pasted last.
        if (block->objectBlock() == nullptr) {
            TextBlock* copy = copyBlock(target, block);
            if (copy == nullptr) continue;
            dropMadePartner(target, copy);
            const std::string official = freeTextBlockName(target, block->officialName());
            copy->setOfficialName(official.c_str());
            copy->rename(official.c_str());
            pasted.append(copy);
        } else if (pasted.count() > 0) {
            TextBlock* copy = copyBlock(target, block);
            if (copy == nullptr) continue;
            dropMadePartner(target, pasted[pasted.count() - 1]);
            linkPair(pasted[pasted.count() - 1], copy);
        }
    }
    for (TextBlock* block : pasted) {
        // The member name differs from the official one: a text officially called "Title" becomes
        // the member "Title Block", or a free variant of it.
        const std::string name = freeTextBlockName(target, (std::string(block->officialName()) + kBlockSuffix).c_str());
        block->rename(name.c_str());
        // The partner is linked again now that the block has its final name.
        if (block->editorBlock() != nullptr) block->editorBlock()->setObjectLink(block, false);
        if (offsetTextBlocks_) {
            const double* origin = block->origin();
            // With the default offset of 50, -50, 0 an origin at 10, 100, 0 moves to 60, 50, 0.
            const double moved[3] = {origin[0] + duplicationOffset[0], origin[1] + duplicationOffset[1],
                                     origin[2] + duplicationOffset[2]};
            block->setOrigin(moved);
        }
    }
}

// Ties a pasted glyph to its pasted block and names it after its character. An index outside the
// list raises the alert, if one is set, and leaves the glyph as it was copied.
void ObjectScrap::tieGlyph(Object* glyph, int index, const DynArray<TextBlock*>& pasted) {
    if (index < 0 || index >= pasted.count()) {
        if (alert) alert(kLinkupError);
        return;
    }
    TextBlock* block = pasted[index];
    // Only extruded objects are glyphs.
    auto* profile = static_cast<ProfileT*>(static_cast<ObjectX*>(glyph)->faceProfile());
    if (profile == nullptr) return;
    profile->setTextBlock(block);
    const int charIndex = profile->charIndex();
    // A character index outside the block leaves the glyph tied but keeps its name.
    if (charIndex < 0 || charIndex >= block->charCount()) return;
    char name[256];
    std::snprintf(name, sizeof name, "%s", glyph->name());
    if (block->charObjectName(block->charAt(charIndex)->code, name)) glyph->rename(name);
}

void ObjectScrap::paste(DynArray<Object*>& out, SceneX* target, bool offsetTextBlocks) {
    out.setCount(0);
    if (target == nullptr) return;
    // The selection is remembered by name and looked up again at the end, so no member pointer is
    // held across the paste.
    std::vector<NameRef> selected;
    for (int i = 0; i < target->selectionCount(); ++i)
        selected.emplace_back(&target->nameTable(), target->selectionAt(i)->name());
    if (scene_ != nullptr) {
        DynArray<TextBlock*> pasted(0, 10);
        offsetTextBlocks_ = offsetTextBlocks;
        // Blocks come before objects, because tieGlyph needs the finished list.
        pasteTextBlocks(target, pasted);
        for (int i = 0; i < scene_->objectCount(); ++i) {
            Object* source = scene_->objectAt(i);
            auto* copy = static_cast<Object*>(copyMemberIntoScene(target, source, kCopyNewLinked, nullptr));
            // A failed copy is appended as null too: parentIndex_ addresses this list by position,
            // and a gap would shift later entries.
            out.append(copy);
            if (copy == nullptr) continue;
            if (glyphBlock(source) != nullptr)
                tieGlyph(copy, i < textBlockIndex_.count() ? textBlockIndex_[i] : -1, pasted);
            const int parent = i < parentIndex_.count() ? parentIndex_[i] : -1;
            // Only parents pasted earlier in this loop are in the list by now.
            if (parent >= 0 && parent < out.count() && out[parent] != nullptr) {
                Object* pastedParent = out[parent];
                // The copy's matrix is relative to its parent. Multiplied by the parent's world
                // matrix it becomes a world placement: 10 along x under a parent at 100 gives 110.
                copy->transform().setMatrix(copy->transform().matrix() * pastedParent->worldMatrix());
                NameRef parentName(&target->nameTable(), pastedParent->name());
                copy->setParent(parentName);
            }
        }
    }
    // Runs even when there was no scene to paste from; remembered names that no longer find a
    // member are passed over.
    target->clearSelection(true);
    for (const NameRef& name : selected)
        if (SceneMember* member = target->findMember(name.name()))
            target->addToSelection(member, {.notify = true, .useTarget = false, .expand = true});
}

void ObjectScrap::setCurveScrap(const DynArray<CompositeCurve2>& curves) {
    curveScrap_ = curves;
    // Leaves no scene at all until copyObjects makes a new one, so scene() returns null meanwhile.
    scene_.reset();
}

void ObjectScrap::setShaderBlocksScrap(const DynArray<ShaderBlock>& blocks) {
    blockScrap_ = blocks;
    singleBlock_.reset();
    singleShader_.reset();
}

// Keeps a copy of the layer; null just empties all three shader scraps.
void ObjectScrap::setShaderBlockScrap(const ShaderBlock* block) {
    blockScrap_.setCount(0);
    singleBlock_ = block != nullptr ? std::make_unique<ShaderBlock>(*block) : nullptr;
    singleShader_.reset();
}

void ObjectScrap::setShaderScrap(const Shader* shader) {
    blockScrap_.setCount(0);
    singleBlock_.reset();
    // The scrap owns a clone, independent of the shader passed in.
    singleShader_.reset(shader != nullptr ? shader->clone() : nullptr);
}
