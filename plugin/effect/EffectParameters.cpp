// The effect's forty parameters: the edit button, the comp camera and lights, the editor background, ten layer
// maps with their offsets, the text batch, the composite and the documentation button.
#include "plugin/effect/EffectParameters.h"

#include "toolkit/ovCustomUIParam.h"
#include "toolkit/ovValueParams.h"

#include <string>

namespace {

constexpr int kEditPicture = 20809;
constexpr int kDocumentationPicture = 20804;
constexpr uint32_t kEditMarker = 0xDEADBEEF;
constexpr uint32_t kDocumentationMarker = 0xDEADBEEB;

// Goes through a C string, so a name would end at its first zero character.
AString text(const std::string& value) {
    return AString::fromCString(value.c_str());
}

// The host ids of layer maps 6 to 10 and of their offsets were given out after the first five maps were
// stored in projects, so they do not follow the indices; stored projects rely on them.
struct LayerMapIds {
    // These are the stable ids passed to add(), not positions in the parameter list.
    int layer, offsetX, offsetY;
};
// Row k belongs to "Layer Map k+1". Row 5, for example, is Layer Map 6: its parameters sit at host
// indices 22, 23 and 24 but carry the ids 22, 29 and 30. Changing a number here would break the
// link to values stored in projects.
constexpr LayerMapIds kLayerMapIds[effectparam::kLayerMapCount] = {
    {7, 8, 9},    {10, 11, 12}, {13, 14, 15}, {16, 17, 18}, {19, 20, 21},
    {22, 29, 30}, {23, 31, 32}, {24, 33, 34}, {25, 35, 36}, {26, 37, 38},
};

// Appends descriptors in call order. The position in the list gives the host index, while the
// stable id is chosen by the caller, so reordering calls moves indices but not ids.
class ParameterBuilder {
public:
    explicit ParameterBuilder(EffectParameterList& list) : list_(list) {}

    template <class Param>
    Param& add(const std::string& name, int stableId) {
        // The index is taken before the push: an empty list gives 1, since host parameter 0 is the
        // input layer.
        auto param =
            std::make_unique<Param>(text(name), static_cast<int>(list_.size()) + 1, stableId, ovParamBuild::effect);
        // The reference stays valid after the move and when the vector grows, because only the
        // owning pointer moves, not the descriptor itself.
        Param& added = *param;
        list_.push_back(std::move(param));
        return added;
    }

    void button(const std::string& name, int stableId, int picture, int height, uint32_t marker) {
        auto& param = add<ovPictureButtonParam>(name, stableId);
        param.setPictureId(picture);
        param.setSize(175, height);
        param.setHostValue(marker);
    }

    void checkbox(const std::string& name, int stableId, bool on) { add<ovCheckboxParam>(name, stableId).setValue(on); }

    // The valid range and the slider range are separate: an offset accepts -1000 to 1000, while
    // its slider spans only -100 to 100.
    void slider(const std::string& name, int stableId, double validMin, double validMax, double sliderMin,
                double sliderMax, double value, int precision) {
        auto& param = add<ovSliderParam>(name, stableId);
        param.setRanges(validMin, validMax, sliderMin, sliderMax);
        param.setValue(value);
        param.setPrecision(precision);
    }

    void offset(const std::string& name, int stableId) { slider(name, stableId, -1000, 1000, -100, 100, 0, 2); }

    // One descriptor type marks both ends of the group: start true begins it and sets it open,
    // start false ends it. Each end takes a list position and a stable id of its own.
    void group(int stableId, bool start) {
        auto& param = add<ovGroupParam>("Layer Maps", stableId);
        param.setGroupStart(start);
        param.setOpen(start);
    }

private:
    EffectParameterList& list_;
};

} // namespace

void appendEffectParameters(EffectParameterList& list) {
    // A second call must not append again: the descriptors would be doubled, and the new ones
    // would get indices from 41 up.
    if (!list.empty()) return;
    ParameterBuilder build(list);
    // The order of the calls from here on must agree with the index constants in effectparam.
    // Inserting or moving one shifts the host index of everything after it.
    build.button("Click To Edit", 1, kEditPicture, 50, kEditMarker);
    build.checkbox("Use Comp Camera", 2, false);
    build.checkbox("Use Comp Lights", 3, false);
    // This one stands at index 4 but has the id 41, so id and index must not be taken for each
    // other.
    auto& background = build.add<ovCheckboxParam>("Load Editor Background", 41);
    background.setValue(1);
    background.setAnimatable(false);
    build.add<ovImageParam>("Editor Background", 5);
    build.group(6, true);
    // Each pass adds three descriptors, matching kLayerMapStride. The first map starts at index 7
    // and the tenth at 34, so the loop ends at index 36.
    for (int k = 0; k < effectparam::kLayerMapCount; ++k) {
        build.add<ovImageParam>("Layer Map " + std::to_string(k + 1), kLayerMapIds[k].layer);
        build.offset("Offset X", kLayerMapIds[k].offsetX);
        build.offset("Offset Y", kLayerMapIds[k].offsetY);
    }
    // The closing marker takes index 37, which is why the batch number follows at 38.
    build.group(27, false);
    build.slider("Substitution Batch Number", 39, effectparam::kBatchMin, effectparam::kBatchMax, 1, 100, 1, 0);
    build.checkbox("Composite On Original", 28, false);
    build.button("Online Documentation", 40, kDocumentationPicture, 20, kDocumentationMarker);
}

int addEffectParametersToHost(const EffectParameterList& list, const hostsdk::HostCallData* inData) {
    // Stops at the first error; descriptors already added are not taken back.
    for (const auto& param : list)
        if (const int error = param->addToHost(inData)) return error;
    return 0;
}
