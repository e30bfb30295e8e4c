#pragma once

#include <memory>

#include "panels/materials/LayerThumbnails.h"
#include "panels/materials/OwnedControls.h"
#include "shading/ShaderBlock.h"
#include "toolkit/ovControl.h"

class Shader;
class Transform;
class ImageBuffer;
class ovCaption;
class ovCheckbox;
class ovMenu;
class ovMenuSlider;
class ovPicture;
class ovPictureButton;
class ovPictureFrame;
struct MaterialEditorContext;

// One layer of a material channel's shader stack inside a channel row: the combined preview with the on/off box,
// the blend mode and opacity, the move and delete buttons, and for each of the RGB and Alpha shaders a thumbnail,
// settings, transform, invert and repeat buttons and the shader-kind menu. The block edits its own copy of the
// layer; the row stores the copies into the channel when the panel applies it. Every change is told to the row as
// a value (the command id of what changed; 5 and 6 for thumbnail selection; -12345 before an edit).
class VellShaderBlock : public ovControl {
public:
    static constexpr int kHeight = 80;
    static constexpr int kChangeBegins = -12345;
    // Control ids.
    enum Control : int {
        kRgbTransformLive = 1,
        kAlphaTransformLive = 2,
        kRgbEditorChanged = 3,
        kAlphaEditorChanged = 4,
        kPreview = 7,
        kOnOff = 8,
        kBlend = 9,
        kMoveUp = 10,
        kMoveDown = 11,
        kDelete = 12,
        kRgbThumbnail = 13,
        kRgbSettings = 14,
        kRgbTransform = 15,
        kRgbInvert = 16,
        kRgbRepeat = 17,
        kRgbMenu = 18,
        kAlphaThumbnail = 19,
        kAlphaSettings = 20,
        kAlphaTransform = 21,
        kAlphaInvert = 22,
        kAlphaRepeat = 23,
        kAlphaMenu = 24,
    };
    // The values the block tells its row besides the ids above.
    static constexpr int kThumbnailAboutToSelect = 5;
    static constexpr int kSelectionChanged = 6;
    // Shader-kind menu ids: 1 none, 2 to 6 the shader kind codes, 7 + n layer map n.
    static constexpr int kNoShaderItem = 1;
    static constexpr int kFirstLayerMapItem = 7;
    // The editor roles of the two shaders.
    static constexpr int kRgbRole = 3;
    static constexpr int kAlphaRole = 4;

    VellShaderBlock(const ovRect& rect, ovWindow* parent, int id, bool greyscale, const MaterialEditorContext* context);
    ~VellShaderBlock() override;

    // Takes the layer as the block's own (all but the luminance-for-alpha flag, which keeps the block's value) and
    // shows it; nothing is copied when it is the block's own layer.
    void setBlock(const ShaderBlock& layer, bool greyscale);
    // The layer as it stands, luminance-for-alpha flag included (a pasted layer takes the channel's default).
    ShaderBlock& layer() { return layer_; }
    const ShaderBlock& layer() const { return layer_; }
    bool greyscale() const { return greyscale_; }
    void renderThumbnails();
    // The layer's pictures in floats, made anew when asked for: while shown, the RGB and Alpha pictures are kept
    // only as the bytes of their frames.
    const LayerThumbnails& thumbnails() const;
    const ThumbnailPixels& previewImage() const { return previewPixels_; }

    // The shader a kind menu's item makes, taking the old one's settings when it is of the same kind; its editor
    // opens at once. None for "None" and for ids that name nothing.
    Shader* createShader(int menuId, int role, const Shader* old);
    // The transform dialog on the shader's apparent size (the scale factors' reciprocals); the chosen transform,
    // or the old one when cancelled.
    Transform editTransform(const Transform& transform, int which);

    // ---- the selection, for the panel's clipboard
    ShaderBlock* selectedLayer();
    Shader* selectedShaderOfBlock();
    bool shaderThumbnailSelected() const;
    bool previewSelected() const;
    bool pasteShaderIntoBlock(const Shader& shader);
    void selectPreview();
    void clearBlockSelection();
    void relinkLayer(SceneX* scene);

    ovPictureFrame* previewFrame() const { return preview_; }
    ovPictureFrame* rgbFrame() const { return rgbFrame_; }
    ovPictureFrame* alphaFrame() const { return alphaFrame_; }
    ovMenu* rgbMenu() const { return rgbMenu_; }
    ovMenu* alphaMenu() const { return alphaMenu_; }
    ovMenuSlider* blendControl() const { return blend_; }

    const char* className() const override { return "VellShaderBlock"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;

private:
    void buildControls();
    void fillKindMenu(ovMenu& menu);
    void showShaderInMenu(ovMenu& menu, const Shader* shader);
    void showLayer();
    void updateThumbnailTips();
    void notifyRow(int value);
    // The settings button of one shader: false when the command ends there (no shader, no editor, no change).
    bool openShaderSettings(bool rgb);
    void changeTransform(bool rgb);

    OwnedControls controls_;
    bool greyscale_;
    const MaterialEditorContext* context_;
    ShaderBlock layer_;
    ThumbnailPixels previewPixels_;
    mutable std::unique_ptr<LayerThumbnails> inspected_;
    ovPictureFrame* preview_ = nullptr;
    ovCheckbox* onOff_ = nullptr;
    ovMenuSlider* blend_ = nullptr;
    ovPictureButton* moveUp_ = nullptr;
    ovPictureButton* moveDown_ = nullptr;
    ovPictureButton* delete_ = nullptr;
    ovCaption* rgbCaption_ = nullptr;
    ovPictureFrame* rgbFrame_ = nullptr;
    ovPictureButton* rgbButtons_[4] = {};
    ovMenu* rgbMenu_ = nullptr;
    ovCaption* alphaCaption_ = nullptr;
    ovPictureFrame* alphaFrame_ = nullptr;
    ovPictureButton* alphaButtons_[4] = {};
    ovMenu* alphaMenu_ = nullptr;
    // The transform dialog while one is open for this block, to read its live changes.
    Transform* openTransform_ = nullptr;
};
