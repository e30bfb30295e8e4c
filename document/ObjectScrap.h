#pragma once

#include "foundation/DynArray.h"
#include "geometry/CompositeCurve2.h"
#include "shading/ShaderBlock.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AnimTrackSegment;
class Object;
class SceneX;
class Shader;
class TextBlock;

// A name free in the scene both as a member's and as a text's official name: the base itself, else its next
// free numbered variant.
std::string freeTextBlockName(SceneX* scene, const char* base);

// The program's own clipboard, one per application; it never touches the system's. Objects are copied into a
// private scene with their text blocks (every glyph of a block and the block's editor partner come along) and
// how they hung together; pasting copies them into a scene under free names, ties the glyphs to their pasted
// blocks and hangs children under their pasted parents. Beside them it keeps the vector editors' curves, the
// material editor's shader layers or single shader, and the timeline's segments.
class ObjectScrap {
public:
    static constexpr const char* kSceneName = "Object Scrap";
    static constexpr const char* kLinkupError = "\rText Block paste linkup error.";

    ObjectScrap();
    ~ObjectScrap();
    ObjectScrap(const ObjectScrap&) = delete;
    ObjectScrap& operator=(const ObjectScrap&) = delete;

    void copyObjects(const DynArray<Object*>& objects);
    // The objects of the scrap scene, in its order.
    void objects(DynArray<Object*>& out) const;
    // The pasted objects, in scrap order; the target's selection is the one it had before. With offsetTextBlocks
    // each pasted block's origin moves by the duplication offset.
    void paste(DynArray<Object*>& out, SceneX* target, bool offsetTextBlocks);
    bool hasObjects() const;
    SceneX* scene() const { return scene_.get(); }
    const DynArray<int>& parentIndex() const { return parentIndex_; }
    const DynArray<int>& textBlockIndex() const { return textBlockIndex_; }

    // The vector editors' curves; setting them takes the objects away.
    const DynArray<CompositeCurve2>& curveScrap() const { return curveScrap_; }
    void setCurveScrap(const DynArray<CompositeCurve2>& curves);

    // Shader layers: a list of layers, one layer or one shader, each replacing the others.
    void setShaderBlocksScrap(const DynArray<ShaderBlock>& blocks);
    void shaderBlocksScrap(DynArray<ShaderBlock>& out) const { out = blockScrap_; }
    void setShaderBlockScrap(const ShaderBlock* block);
    void setShaderScrap(const Shader* shader);
    const ShaderBlock* shaderBlockScrap() const { return singleBlock_.get(); }
    const Shader* shaderScrap() const { return singleShader_.get(); }

    // The timeline's copied segments, owned here in the scrap's own scene so that they outlive the scene and the
    // timeline they came from; setting them frees the ones before.
    using SegmentList = std::vector<std::unique_ptr<AnimTrackSegment>>;
    const SegmentList& segmentScrap() const { return segmentScrap_; }
    void setSegmentScrap(SegmentList segments);

    // The preferences' duplication offset, which offsetting pastes move text blocks by.
    std::array<double, 3> duplicationOffset{50.0, -50.0, 0.0};
    // Shows a message (the glyph linkup error); empty in a program without alerts.
    std::function<void(const char* message)> alert;

private:
    void copyTextBlocks(const DynArray<TextBlock*>& blocks);
    void pasteTextBlocks(SceneX* target, DynArray<TextBlock*>& pasted);
    void tieGlyph(Object* glyph, int index, const DynArray<TextBlock*>& pasted);

    std::unique_ptr<SceneX> scene_;
    DynArray<int> parentIndex_{0, 10};
    DynArray<int> textBlockIndex_{0, 10};
    DynArray<CompositeCurve2> curveScrap_{0, 10};
    DynArray<ShaderBlock> blockScrap_{0, 10};
    std::unique_ptr<ShaderBlock> singleBlock_;
    std::unique_ptr<Shader> singleShader_;
    SegmentList segmentScrap_;
    bool offsetTextBlocks_ = false;
};
