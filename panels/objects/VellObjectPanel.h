#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/DynArray.h"
#include "foundation/Vector3.h"
#include "panels/VellPanelStandIn.h"
#include "toolkit/ovRect.h"

class FlagCluster;
class FlagUnit;
class Object;
class ObjectP;
class ObjectX;
class ObjectXStyle;
class SceneMember;
class VellObjectPanelHost;
class ovButton;
class ovCaption;
class ovControl;
class ovEditField;
class ovEvent;
class ovFill;
class ovMenu;
class ovPictureButton;
class ovTwirlyPane;

// "Object Controls": the settings of the primary selected object, page by page. A fixed header (the object's
// kind, its name, a few buttons and the source file) sits above a column of collapsible panes; the panes of
// every object kind are built once and kept in eight page lists, and showing an object shows its kind's list
// stacked under the header, loaded from the object. A changed setting goes to every selected object, after one
// undo step recorded through the host.
class VellObjectPanel : public VellPanelStandIn {
public:
    // The page lists, in building order.
    enum PageList : int {
        kPrimitivePages = 0,
        kGroupPages,
        kImportedPages,
        kTextPages,
        kVectorPages,
        kLathePages,
        kLayerCyclingPages,
        kFlagPages,
        kPageListCount
    };
    static constexpr int kNoPageList = -1;
    // Where the stacked panes begin, and the room between two of them.
    static constexpr int kPaneTop = 97;
    static constexpr int kPaneLeft = 10;
    static constexpr int kPaneGap = 5;
    static constexpr int kPreferredWidth = 336;
    // The first event of a slider drag, a menu choice or an edit-field commit.
    static constexpr int kChangeBegins = -12345;

    // Panel-level commands.
    static constexpr int kRestackCommand = 1;
    static constexpr int kSelectCommand = 2;
    static constexpr int kCreateCommand = 3;
    static constexpr int kClearObjectsCommand = 6;
    static constexpr int kClearSceneCommand = 7;
    static constexpr int kResetTweaksCommand = 8;
    static constexpr int kDeleteObjectsCommand = 10;
    static constexpr int kMoveToCenterCommand = 11;
    static constexpr int kDuplicateCommand = 12;
    static constexpr int kNameCommand = 13;
    static constexpr int kSelectChildrenCommand = 14;
    static constexpr int kReloadCommand = 15;
    static constexpr int kReplaceCommand = 16;
    static constexpr int kEditTextCommand = 17;
    static constexpr int kConvertToOutlinesCommand = 18;
    static constexpr int kLastPanelCommand = 18;
    // Values of command 2.
    static constexpr int kSelectAllVisible = 1001;
    static constexpr int kDeselectAll = 1002;
    static constexpr int kSelectAllHidden = 1003;

    VellObjectPanel(const ovRect& bounds, ovWindow* parent, const char* title);
    ~VellObjectPanel() override;

    // The program around the panel, kept for the panel's life.
    void setHost(std::unique_ptr<VellObjectPanelHost> host);
    VellObjectPanelHost* host() const { return host_.get(); }
    // Command 10 deletes the selected objects through what the application installs.
    using DeleteObjects = std::function<void()>;
    void setDeleteObjects(DeleteObjects deleteObjects) { deleteObjects_ = std::move(deleteObjects); }

    void refreshFromModel() override;
    using VellPanelStandIn::selectionChanged;
    void selectionChanged(int mode) override;
    bool onCommand(ovEvent& event) override;
    bool onSize(ovEvent&) override { return true; }

    // ---- showing
    void showPrimarySelection();
    void showEmpty(SceneMember* member, const char* title);
    void showPrimitiveObject(ObjectP* object);
    void showImportedObject(ObjectP* object);
    void showTextObject(Object* object);
    void showVectorObject(ObjectX* object);
    void showLatheObject(ObjectX* object);
    void showLayerCyclingObject(ObjectX* object);
    void showFlagObject(Object* object);
    void showPageList(int list, bool force);
    void hidePageList(int list);
    void restackPages();
    // The control of the current page list with the id, null without a current list or such a control.
    ovControl* findPageControl(int id) const;
    int currentPageList() const { return current_; }
    const DynArray<ovTwirlyPane*>& pageList(int list) const { return pages_[list]; }
    void refreshTransformOnTimeChange();

    // ---- the Info and smoothness panes
    struct InfoPaneOptions {
        bool meshing = false;
        bool smoothness = false;
        bool hardShading = false;
        bool restack = false;
        const char* smoothnessTitle = "Object Smoothness";
    };
    void buildInfoPanes(int list, const InfoPaneOptions& options);
    void refreshInfoPanes(Object* object);
    void refreshTransformFields(Object* object);
    void refreshOpenTransformFields(Object* object);
    static bool scaleLocked() { return scaleLocked_; }

    // ---- the extrude and bevel pane and the bevel menus
    void buildExtrudePane(int list);
    void refreshExtrudePane(ObjectX* object);

    // ---- the layer cycling pane
    void buildLayerCyclingPages(int list);
    void refreshLayerCyclingPane(ObjectX* object);

    // ---- the lathe pane
    void buildLathePane(int list);
    void refreshLathePane(ObjectX* object);

    // ---- the flag panes
    void buildFlagPages(int list);
    void refreshFlagPanes(FlagCluster* flag);

    // ---- the primitive pane
    void buildPrimitivePages(int list);
    void refreshPrimitivePane(ObjectP* object);
    void fillBevelMenu(ovMenu* menu);
    void rebuildBevelMenus(bool force, bool matchStyles);
    // Rebuilds the bevel menus after the custom edge or user-drawn bevel libraries changed.
    void refreshEdgeStyleMenu(bool reloadCustomEdges, bool keepSelection);
    int edgeMenuRebuilds() const { return edgeMenuRebuilds_; }
    void deleteUserDrawnBevel(int index);
    static const char* bevelDisplayName(const char* storedName);
    static int builtInBevelIndex(const char* menuName);

    // ---- the header
    ovCaption* titleCaption() const { return title_; }
    ovEditField* nameField() const { return nameField_; }
    ovCaption* fileNameCaption() const { return fileName_; }
    ovPictureButton* selectChildrenButton() const { return selectChildren_; }

    // Creates an object by a creation value (1 to 10); other values do nothing.
    void createObjectOfKind(int value);

private:
    // What one command is doing while it runs.
    struct CommandState {
        bool refreshOthers = true;
        bool resync = false;
        bool apply = true;
        ObjectXStyle* lastStyle = nullptr;
        // The last primitive a primitive command changed, whose page is loaded once at the end.
        ObjectP* lastPrimitive = nullptr;
        // A layer-cycling setting changed: the scene is evaluated again once, after the last object.
        bool reevaluate = false;
    };
    void buildHeader();
    void buildPageLists();
    void buildInside();
    ovTwirlyPane* addPane(int list, int height, const char* title, bool open);
    void showPage(Object* object, int list, const char* title);
    void showHeaderFor(Object* object, int list);
    void hideHeaderButtons();
    void loadPage(Object* object, int list);

    bool doPanelCommand(const ovEvent& event, CommandState& state);
    void recordUndoBeforeApplying(const ovEvent& event);
    void applyToSelection(const ovEvent& event, CommandState& state);
    void applyToObject(const ovEvent& event, Object* object, bool ancestorSelected, CommandState& state);
    void finishCommand(const ovEvent& event, const CommandState& state);
    void renameFromField();
    void convertToOutlines();
    bool tweakWarningShown();

    void applyInfoCommand(const ovEvent& event, Object* object, bool ancestorSelected);
    void applyScaleCommand(const ovEvent& event, Object* object);
    void applyExtrudeCommand(const ovEvent& event, ObjectX* object, CommandState& state);
    void applyLatheCommand(const ovEvent& event, ObjectX* object);
    // A Start Frame or Total Frames commit outside its range: a warning beep, the stored value shown again.
    bool layerCyclingValueRefused(const ovEvent& event);
    // False when the object has no profile sequence or the id changes nothing.
    bool applyLayerCyclingCommand(const ovEvent& event, ObjectX* object);
    // False for an id outside the flag panes'.
    bool applyFlagCommand(const ovEvent& event, FlagCluster* flag);
    void refreshClothFields(const FlagUnit& unit);
    void showQuickSize(const FlagUnit& unit);
    // False when the object is no shaped primitive (an imported model, a null) or the type is not offered.
    bool applyPrimitiveCommand(const ovEvent& event, ObjectP* object);
    void chooseBevel(int menuId, int value, ObjectXStyle* style);
    int bevelMenuIndex(ovMenu* menu, int value);
    void selectBevelInMenu(ovMenu* menu, const char* profileName);

    double fieldNumber(int id) const;
    void setFieldNumber(int id, double value);
    bool checkState(int id) const;
    void setCheckState(int id, bool on);
    void enableControl(int id, bool enabled);

    std::unique_ptr<VellObjectPanelHost> host_;
    DeleteObjects deleteObjects_;
    bool built_ = false;

    ovCaption* title_ = nullptr;
    ovFill* topLine_ = nullptr;
    ovFill* middleLine_ = nullptr;
    ovEditField* nameField_ = nullptr;
    ovPictureButton* selectChildren_ = nullptr;
    ovButton* reload_ = nullptr;
    ovButton* replace_ = nullptr;
    ovButton* editText_ = nullptr;
    ovButton* convert_ = nullptr;
    ovCaption* fileLabel_ = nullptr;
    ovCaption* fileName_ = nullptr;
    ovFill* bottomLine_ = nullptr;

    DynArray<ovTwirlyPane*> pages_[kPageListCount];
    int current_ = kNoPageList;
    ovRect paneTemplate_;
    Vector3 scaleReference_{1, 1, 1};
    bool bevelMenusPending_ = false;
    // The edit field whose commit was applied at its second event, so that its third is not applied again.
    int committedField_ = 0;
    int edgeMenuRebuilds_ = 0;

    // The scale lock outlives the panel: a new panel starts with the last state.
    static bool scaleLocked_;
};
