#pragma once

#include "foundation/DynArray.h"
#include "panels/materials/LayerThumbnails.h"
#include "panels/materials/OwnedControls.h"
#include "toolkit/ovTwirlyPane.h"

class MaterialChannel;
class SceneX;
class Shader;
class ShaderBlock;
class VellShaderBlock;
class ovCheckbox;
class ovDevice;
class ovPictureButton;
class ovPictureFrame;
struct MaterialEditorContext;

// One collapsible row of the Material Editor for one channel of the current material: the channel's on/off box
// with its title, a thumbnail of the composited layers, the add-layer button, the controls of the row's kind and,
// open, the channel's layers as a stack of layer blocks. The blocks are the editing copy of the channel's layers:
// the panel has the row store them into the channel whenever it applies the row, and reload them when it refreshes
// it. The row never records undo and never reaches other panels: it tells the panel what happened with its own id
// and a value (-12345 an edit begins, 0 opened / closed / resized, 1 the layer list changed, 2 values changed,
// 9 a thumbnail was clicked, 10 the thumbnail selection changed).
class VellMaterialChannel : public ovTwirlyPane {
public:
    enum Notice : int {
        kEditBegins = -12345,
        kHeightChanged = 0,
        kLayersChanged = 1,
        kValuesChanged = 2,
        kThumbnailClicked = 9,
        kThumbnailSelectionChanged = 10,
    };
    enum Control : int { kThumbnail = 3, kChannelBox = 4, kAddButton = 5 };
    static constexpr int kFirstBlockId = 100000;
    // The blocks' place in the contents, and the room between two of them.
    static constexpr int kBlockLeft = 33;
    static constexpr int kBlockHeight = 80;
    static constexpr int kBlockPitch = kBlockHeight + 1;
    // The add button's value that asks for an image layer whose chooser opens at once.
    static constexpr int kAddImageLayer = -1;

    VellMaterialChannel(const ovRect& rect, ovWindow* parent, int id, int closedHeight, bool greyscale,
                        const MaterialEditorContext* context);
    ~VellMaterialChannel() override;

    void setTitle(const char* text);
    void setActive(bool on);
    bool isActive() const;
    bool greyscale() const { return greyscale_; }
    MaterialChannel* channel() const { return channel_; }

    // Lays the blocks out and answers the open height: the closed height without layers, else the bottom of the
    // last block.
    int openHeight();
    int blockCount() const { return blocks_.count(); }
    VellShaderBlock* block(int index) const { return blocks_[index]; }

    void loadFromChannel(MaterialChannel* channel);
    void storeToChannel(MaterialChannel* channel);
    // The paste of a copied stack: the row's layers become copies of the list's, each with the channel's
    // luminance-for-alpha default, and are stored into the channel.
    void replaceStack(const DynArray<ShaderBlock*>& layers);
    void relinkToScene(SceneX* scene);

    // ---- layers
    // Template null: a default layer. Position below 1 appends; else inserted there with its preview selected.
    VellShaderBlock* addBlock(const ShaderBlock* templateLayer, int position);
    bool removeBlock(int index);
    bool moveBlockUp(int index);
    bool moveBlockDown(int index);
    void layoutBlocks();

    // ---- the selection
    bool isThumbnailSelected() const;
    ShaderBlock* selectedBlock();
    int selectedBlockIndex() const;
    Shader* selectedShader();
    bool hasSelectedShaderThumbnail() const;
    bool pasteShader(const Shader& shader);
    void clearThumbnailSelection();
    // Copies of every layer when the row's thumbnail is selected (the caller owns them), else nothing.
    void selectedStack(DynArray<ShaderBlock*>& out);

    // ---- the thumbnail
    virtual void renderThumbnail();
    // The colour under the layers at a thumbnail pixel: the checkerboard, or a colour row's base colour.
    RGBAColor backgroundSample(int x, int y) const;
    // A colour row's base colour when its box is checked: one colour under every pixel.
    virtual bool flatBackground(RGBAColor&) const { return false; }
    const ThumbnailPixels& thumbnailPixels() const { return thumbnailPixels_; }
    ovPictureFrame* thumbnail() const { return thumbnail_; }
    ovPictureButton* addButton() const { return add_; }

    void drawContents(ovDevice& device) override;
    // The connector lines beside the open stack.
    virtual void drawStackLines(ovDevice& device);
    const char* className() const override { return "VellMaterialChannel"; }
    bool onCommand(ovEvent& event) override;

protected:
    void notifyPanel(int value);
    const MaterialEditorContext* context() const { return context_; }
    // Kinds keep the controls they build here.
    OwnedControls& ownedControls() { return controls_; }
    int contentsWidth() const;

private:
    bool onBlockCommand(int index, int value);
    void onAddLayer(int value);
    void showOrCloseForLayers();
    void destroyBlocks();

    OwnedControls controls_;
    bool greyscale_;
    const MaterialEditorContext* context_;
    MaterialChannel* channel_ = nullptr;
    ovCheckbox* channelBox_ = nullptr;
    ovPictureButton* add_ = nullptr;
    ovPictureFrame* thumbnail_ = nullptr;
    ThumbnailPixels thumbnailPixels_;
    CompositedInputs composited_;
    DynArray<VellShaderBlock*> blocks_{0, 10};
};
