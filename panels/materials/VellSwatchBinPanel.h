#pragma once

#include "foundation/DynArray.h"
#include "panels/VellPanelStandIn.h"
#include "panels/materials/SwatchBinContext.h"
#include "panels/materials/SwatchBinKind.h"
#include "panels/materials/SwatchBinLayout.h"

class SwatchList;
class VellPane;
class VellStyle;
class VellSwatchBinUIState;
class VellSwatchControl;
class VellSwatchManager;
class ovEditField;
class ovFill;
class ovMenu;
class ovPictureButton;
class ovScrollbar;

// The design the four swatch bins share: one library shown as a scrolling bin of swatches, a command menu and a
// delete button above it. The bin owns no model data: the list, its selection and its files belong to the
// library manager; the bin lays the swatches out and turns clicks, field edits, keys and menu commands into
// manager operations, writing the library files after each change. The kinds add their own menu commands.
class VellSwatchBinPanel : public VellPanelStandIn {
public:
    enum Control : int { kMenu = 1, kScrollBar = 2 };
    static constexpr int kChooseCommandKind = 21;

    VellSwatchBinPanel(const ovRect& bounds, ovWindow* parent, const char* title, VellSwatchBinUIState::Bin bin,
                       const SwatchBinContext& context);
    ~VellSwatchBinPanel() override;

    // ---- what the frame manager and the model call
    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    // 1 makes every swatch anew; 0 lays the existing ones out again.
    void selectionChanged(int mode) override;
    void captureUIState(VellSwatchBinUIState& state) const;
    void restoreUIState(const VellSwatchBinUIState& state);

    // Lays the bin out; makes the swatches anew when asked or when the number shown changed.
    void rebuildBin(bool redraw, bool recreate);
    virtual void redrawSwatches();
    // The swatch (and fields) of the style, or all of them for none.
    void refreshSwatchControls(VellStyle* style);
    // The menu command in the event's value.
    void handleBinCommand(const ovEvent& event);

    // ---- what tests and the other panels read
    const SwatchBinKind& kind() const { return kind_; }
    VellSwatchManager* manager() const;
    SwatchList* list() const;
    int swatchCount() const { return swatches_.count(); }
    VellSwatchControl* swatchAt(int index) const { return swatches_[index]; }
    ovEditField* nameFieldAt(int index) const { return index < names_.count() ? names_[index] : nullptr; }
    ovEditField* notesFieldAt(int index) const { return index < notes_.count() ? notes_[index] : nullptr; }
    ovMenu* commandMenu() const { return menu_; }
    ovScrollbar* scrollBar() const { return scrollBar_; }
    VellPane* pane() const { return pane_; }
    const SwatchBinLayout& lastLayout() const { return layout_; }
    int binHeight() const { return binHeight_; }
    bool namesShown() const { return showNames_; }

    bool onCommand(ovEvent& event) override;
    bool onSize(ovEvent& event) override;
    bool onWheel(float dx, float dy) override;
    bool onKeyDown(ovEvent& event) override;
    const char* className() const override { return kind_.panelClass; }

protected:
    // The kind's own menu commands; false for a value the kind does not have.
    virtual bool runKindCommand(int value, const ovEvent& event) = 0;
    // After every event the panel handled (materials: the docks and the editor follow).
    virtual void afterEvent() {}
    // Whether the name and notes fields are laid out and shown.
    bool fieldsShown() const {
        return kind_.firstNameId != 0 && (kind_.bin != VellSwatchBinUIState::kObjectStyles || showNames_);
    }
    // The styles the bin shows, in list order.
    void collectShown(DynArray<VellStyle*>& out) const;
    // The kind's library writer: the style's file (every binned one for none) and the index.
    void writeLibrary(VellStyle* style, bool indexOnly);
    // The delete question over the panel; true on "Yes".
    bool confirm(const char* message);
    void deselectAllSwatches();
    void moveSelectedToBinEnd();
    void setShowNames(bool shown);
    SwatchLibraries* libraries() const { return context_.libraries; }

    const SwatchBinContext context_;

private:
    void buildControls();
    void deleteSwatches();
    // The swatch controls leave the bin for the spares, hidden and bound to no swatch (their fields go): a
    // library's reload empties the bin and fills it again, and a control costs far more to make than to move.
    void parkSwatches();
    // A spare control, or a new one, for the swatch at the index.
    VellSwatchControl* swatchControlFor(const ovRect& where, int index);
    void createSwatch(VellStyle* style, const SwatchBinLayout::Cell& cell, int index);
    void placeSwatch(int index, VellStyle* style, const SwatchBinLayout::Cell& cell);
    void placeFields(int index, int y);
    void onScrollBar(const ovEvent& event);
    // A swatch or field of the bin: the index of its style, with which of the three it is (0 swatch, 1 name,
    // 2 notes); false for another id.
    bool controlOf(int id, int& index, int& which) const;
    void onSwatchControl(int index, int which, bool shift);
    void renameFromField(VellStyle& style, ovEditField& field);
    void describeFromField(VellStyle& style, ovEditField& field);
    void deleteSelected();
    void clearBins(bool allFour);
    void duplicateSelected();

    const SwatchBinKind& kind_;
    bool built_ = false;
    bool showNames_ = false;
    int binHeight_ = 0;
    ovPictureButton* deleteButton_ = nullptr;
    ovMenu* menu_ = nullptr;
    ovFill* divider_ = nullptr;
    ovScrollbar* scrollBar_ = nullptr;
    VellPane* pane_ = nullptr;
    DynArray<VellSwatchControl*> swatches_{0, 10};
    DynArray<VellSwatchControl*> spareSwatches_{0, 10};
    DynArray<ovEditField*> names_{0, 10};
    DynArray<ovEditField*> notes_{0, 10};
    SwatchBinLayout layout_;
};
