// The Object Controls panel's "Extrude and Bevel Settings" pane and its two bevel menus: building, loading from
// a style, filling the menus from the bevel libraries and applying the pane's commands to a selected object.
#include "panels/objects/VellObjectPanel.h"

#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "extrude/ProfileI.h"
#include "panels/objects/BevelMenuNames.h"
#include "panels/objects/VellObjectPanelHost.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Ids 46 to 59 are the range the command handler's walk passes to applyExtrudeCommand. The handler
// repeats 46 and 50 as constants and lists the rest by number in its undo tables, so an id changed
// here has to change there too.
constexpr int kPerimMenu = 46;
constexpr int kPerimScale = 47;
constexpr int kEdgeOffset = 48;
constexpr int kSameProfile = 49;
constexpr int kHoleMenu = 50;
constexpr int kSameMaterials = 51;
constexpr int kSameScale = 52;
constexpr int kHoleScale = 53;
constexpr int kDepth = 54;
constexpr int kSpikeBuster = 55;
// The four part checkboxes need consecutive ids, 56 to 59, because their bits are worked out from
// the distance to this first one.
constexpr int kFrontPart = 56;
constexpr int kHolePartSwitch = 59;

constexpr int kExtrudePaneHeight = 244;
constexpr int kBevelMenuWidth = 150;
// The bevel menus' item ids: the libraries' entries from 1, the built-ins from 1000, the two commands.
constexpr int kFirstBuiltInId = 1000;
// The two command ids lie above 9999, the last value the handler takes for a bevel choice, so
// reloading or deleting from a menu records no undo step for the styles.
constexpr int kReloadCustomEdgesId = 10000;
constexpr int kFirstDeleteBevelId = 20001;
// The middle of the Depth slider's travel.
constexpr double kDepthMidTravel = 20;

constexpr const char* kDepthTip =
    "If you need a higher value than 100,\rtype it into the edit field.\r\rDepth also affects the size of the "
    "bevels.\rAs the Depth gets larger the bevels get\rfatter. If they get too fat use the Bevel\rScale to thin "
    "them down, or use the Edge\rOffset to cut into the faces of the letters.";
constexpr const char* kSpikeTip =
    "If Spike Buster doesn't work you will\rhave to edit the vector paths in the\rObject Drawing panel to remove "
    "any kinks or\rultra-tiny spikes in the paths.\r\rTo find the bad part of the model\rview the models in "
    "wireframe then\rdrag the Depth slider back and forth\rwatching the spike grow and shrink.\r\rAs it shrinks "
    "follow the tip of the spike\rback to where it comes out of the\robject.  This is where the bad "
    "vectors\rwill be that need fixing.";
constexpr const char* kBevelScaleTip =
    "Bevel thickness is also influenced by the\rDepth of the object. Making the Depth\rsmaller will make the "
    "bevels thinner.\r\rYou can also use the Edge Offset to\rmake the bevels cut into the faces\rwithout scaling "
    "the bevel.";
constexpr const char* kEdgeOffsetTip =
    "If you make Edge Offset too small\ryou may see spikes sticking out of\ryour 3D model.  If that "
    "happens\ryou can use the Spike Buster control\rto clip them off.";

// The distance from the first part's id is the bit's position: 56 gives 1, 57 gives 2, 58 gives 4
// and 59 gives 8.
int partBit(int id) {
    return 1 << (id - kFrontPart);
}

// A menu of the same place and id, so that its items arrive as the main menu's commands.
ovMenu* submenuOf(ovMenu* menu) {
    ovRect rect;
    menu->getBounds(rect);
    return new ovMenu(rect, menu->parent(), menu->id(), 0, nullptr, false);
}

} // namespace

// Only creates the controls. Both bevel menus start without items and are filled by
// rebuildBevelMenus, which fills an empty menu even when not forced; refreshExtrudePane later
// replaces the starting values with those of a style. Each control's id is what brings its
// commands to applyExtrudeCommand.
void VellObjectPanel::buildExtrudePane(int list) {
    ovTwirlyPane* pane = addPane(list, kExtrudePaneHeight, "Extrude and Bevel Settings", true);
    ovSlider* depth = pane->addSlider(5, 15, kDepth, "Depth", {0, 100, 20, 1});
    depth->setCurve(true, kDepthMidTravel);
    depth->setToolTip("Set the thickness of the object");
    depth->setHelpText(kDepthTip);
    ovSlider* spike = pane->addSlider(5, 53, kSpikeBuster, "SpikeBuster", {0, 110, 0, 0});
    spike->setToolTip("Remove long spikes sticking out of objects");
    spike->setHelpText(kSpikeTip);
    pane->addCaption(5, 91, "Outside Bevels");
    ovMenu* perim = pane->addMenu(5, 108, kPerimMenu, kBevelMenuWidth);
    perim->setToolTip("Assign a bevel to a vector object");
    ovSlider* perimScale = pane->addSlider(5, 133, kPerimScale, "Bevel Scale", {-100, 200, 100, 0});
    perimScale->setToolTip("Adjust the thickness of the bevel");
    perimScale->setHelpText(kBevelScaleTip);
    ovSlider* offset = pane->addSlider(5, 171, kEdgeOffset, "Edge Offset", {-10, 10, 0, 2});
    offset->setToolTip("Makes the bevel cut into the front face");
    offset->setHelpText(kEdgeOffsetTip);
    pane->addVerticalDivider(160, 5, 219);
    pane->addCaption(170, 5, "Object Parts")->setToolTip("Turn parts of the object off");
    pane->addCheckbox(163, 21, kFrontPart, "Front Face", true);
    pane->addCheckbox(163, 39, kFrontPart + 1, "Back Face", true);
    pane->addCheckbox(239, 21, kFrontPart + 2, "Outside Bevel", true);
    pane->addCheckbox(239, 39, kFrontPart + 3, "Hole Bevel", true);
    pane->addCaption(170, 69, "Hole Bevels")
        ->setToolTip("Controls the bevels created\rinside of holes. Like the holes\rin an A, B or O.");
    pane->addTallCheckbox(175, 81, kSameProfile, "Use Same Profile\rfor Hole Bevels", true)
        ->setToolTip("When OFF you can choose a different\rbevel for the holes in objects.");
    pane->addMenu(170, 116, kHoleMenu, kBevelMenuWidth);
    pane->addTallCheckbox(175, 133, kSameMaterials, "Use Same Materials\rfor Hole Bevels", true)
        ->setToolTip("When OFF you can choose a different\rmaterial for the hole bevels");
    pane->addTallCheckbox(175, 165, kSameScale, "Use Same Scale\rfor Hole Bevels", true)
        ->setToolTip("When OFF you can choose a different\rscale for the hole bevels");
    pane->addSlider(170, 198, kHoleScale, "Bevel Scale", {-100, 200, 100, 0});
}

// Shows a style's bevel in a menu without changing the style. The profile name is turned into its
// display name first, since the items are searched by their text. A null menu is accepted, so
// callers may pass the result of a failed lookup.
void VellObjectPanel::selectBevelInMenu(ovMenu* menu, const char* profileName) {
    if (menu == nullptr) return;
    const char* shown = bevelDisplayName(profileName);
    if (menu->selectItemByText(shown, false, false) >= 0) {
        menu->setTitle(nullptr, true, false);
        return;
    }
    // A custom edge is named with its file, a colon and its item; the menu shows the item.
    const char* colon = std::strchr(shown, ':');
    // A bevel with no item of its own is shown as a plain title. "Rims:Round" becomes "Round",
    // while a name with no colon, or with nothing after it, is shown whole.
    menu->setTitle(colon != nullptr && colon[1] != 0 ? colon + 1 : shown, false, false);
}

// Loads the pane from the object's style. With no object or no style the controls keep what they
// last showed.
void VellObjectPanel::refreshExtrudePane(ObjectX* object) {
    ObjectXStyle* style = object != nullptr ? object->style() : nullptr;
    if (style == nullptr) return;
    setFieldNumber(kDepth, style->depth());
    setFieldNumber(kSpikeBuster, style->spikeAngle());
    selectBevelInMenu(dynamic_cast<ovMenu*>(findPageControl(kPerimMenu)), style->perimName());
    // Styles hold bevel scales as factors and the sliders show percentages: 0.75 in the style is
    // 75 here. applyExtrudeCommand divides by 100 on the way back.
    setFieldNumber(kPerimScale, style->perimXScale() * 100);
    setFieldNumber(kEdgeOffset, style->frontFaceOffset());
    const bool tracking = style->trackProfile();
    setCheckState(kSameProfile, tracking);
    // While the holes follow the outside profile their menu is locked and shows the outside
    // bevel's name. The materials checkbox works the other way round and is available only while
    // they follow it.
    enableControl(kHoleMenu, !tracking);
    enableControl(kSameMaterials, tracking);
    selectBevelInMenu(dynamic_cast<ovMenu*>(findPageControl(kHoleMenu)),
                      tracking ? style->perimName() : style->holeName());
    setCheckState(kSameMaterials, style->trackProperties());
    setCheckState(kSameScale, style->trackXScale());
    enableControl(kHoleScale, !style->trackXScale());
    setFieldNumber(kHoleScale, style->holeXScale() * 100);
    for (int id = kFrontPart; id <= kHolePartSwitch; ++id) setCheckState(id, (style->parts() & partBit(id)) != 0);
}

// Item ids carry the position in the libraries. With 3 custom edges and 2 drawn bevels, the custom
// edges get 1 to 3, the drawn bevels 4 and 5, and the built-ins start at 1000. The numbering
// depends on the counts at filling time, so a menu must be refilled whenever either library
// changes, and the two together must stay under 1000 entries to keep clear of the built-ins.
void VellObjectPanel::fillBevelMenu(ovMenu* menu) {
    if (menu == nullptr) return;
    menu->clear();
    const int customEdges = host_ != nullptr ? host_->customEdgeCount() : 0;
    const int drawn = host_ != nullptr ? host_->userDrawnBevelCount() : 0;
    if (customEdges > 0) {
        ovMenu* custom = submenuOf(menu);
        custom->addItem("Reload Custom Edges", kReloadCustomEdgesId);
        custom->setItemStyle(kReloadCustomEdgesId, true, false, false);
        custom->addItem("---", -1);
        for (int i = 0; i < customEdges; ++i) {
            char label[512] = {};
            host_->customEdgeLabel(i, label, sizeof label);
            custom->addItem(label, i + 1);
        }
        menu->addSubmenu("Custom Edges", custom);
    }
    if (drawn > 0) {
        ovMenu* bevels = submenuOf(menu);
        for (int i = 0; i < drawn; ++i) bevels->addItem(host_->userDrawnBevelName(i), customEdges + i + 1);
        menu->addSubmenu("User-Drawn Bevels", bevels);
    }
    // The id runs on through the categories instead of starting again in each, so every built-in
    // item can be found by its id alone.
    int id = kFirstBuiltInId;
    for (int c = 0; c < kBevelCategoryCount; ++c) {
        const BevelCategory& category = bevelCategory(c);
        ovMenu* items = submenuOf(menu);
        for (int i = 0; i < category.count; ++i) items->addItem(category.names[i], id++);
        menu->addSubmenu(category.title, items);
    }
    if (drawn > 0) {
        menu->addSeparator();
        ovMenu* deletion = submenuOf(menu);
        // These ids count from the first drawn bevel and leave the custom edges out, so taking
        // away the base gives the index deleteUserDrawnBevel expects: 20003 is index 2.
        for (int i = 0; i < drawn; ++i) deletion->addItem(host_->userDrawnBevelName(i), kFirstDeleteBevelId + i);
        menu->addSubmenu("Delete User-Drawn Bevel", deletion);
    }
}

// Refills the bevel menus and then shows the styles' bevels in them. Without force, only a menu
// that has no items is filled. With matchStyles the styles of the whole scene are gone through,
// otherwise just the current one.
void VellObjectPanel::rebuildBevelMenus(bool force, bool matchStyles) {
    ++edgeMenuRebuilds_;
    auto* perim = dynamic_cast<ovMenu*>(findPageControl(kPerimMenu));
    if (perim == nullptr) {
        // The pane's controls may not exist yet. A forced request is remembered and makes the next
        // call that finds the menu a forced one; an unforced request can be dropped, as a new menu
        // is empty and gets filled anyway.
        if (force) bevelMenusPending_ = true;
        return;
    }
    if (bevelMenusPending_) {
        bevelMenusPending_ = false;
        force = true;
    }
    if (force || perim->itemCount() == 0) fillBevelMenu(perim);
    auto* hole = dynamic_cast<ovMenu*>(findPageControl(kHoleMenu));
    if (hole != nullptr && (force || hole->itemCount() == 0)) fillBevelMenu(hole);
    if (host_ == nullptr) return;
    host_->relinkLibraryBevels();
    DynArray<ObjectXStyle*> styles;
    if (SceneX* scene = host_->scene(); scene != nullptr && matchStyles)
        for (int i = 0; i < scene->objectStyleCount(); ++i)
            if (auto* style = dynamic_cast<ObjectXStyle*>(scene->objectStyleAt(i))) styles.append(style);
    // The current style goes last because each style in the loop below overwrites what the menus
    // show, and its bevels are the ones that should remain. It may be in the list twice.
    if (ObjectXStyle* current = host_->currentStyle()) styles.append(current);
    for (ObjectXStyle* style : styles) {
        selectBevelInMenu(perim, style->perimName());
        if (auto* outline = dynamic_cast<ProfileI*>(style->perimProfile())) outline->normalizeOpenDirection();
        selectBevelInMenu(hole, style->trackProfile() ? style->perimName() : style->holeName());
        // A hole profile is handled separately only when the holes have a bevel of their own under
        // another name; otherwise the outside profile above has already covered that name.
        if (auto* inner = dynamic_cast<ProfileI*>(style->holeProfile());
            inner != nullptr && !style->trackProfile() && std::strcmp(style->holeName(), style->perimName()) != 0)
            inner->normalizeOpenDirection();
    }
}

void VellObjectPanel::refreshEdgeStyleMenu(bool reloadCustomEdges, bool keepSelection) {
    noteCall("refreshEdgeStyleMenu", reloadCustomEdges ? 1 : 0);
    // The reload comes first because filling the menus reads the library's counts and labels.
    if (reloadCustomEdges && host_ != nullptr) host_->reloadCustomEdges();
    rebuildBevelMenus(true, keepSelection);
}

// Asks before deleting, and an index outside the library skips the question. The menus are rebuilt
// whatever the answer, which also puts the style's bevel back as their title after the delete item
// was picked. Writing the library out is left to the caller.
void VellObjectPanel::deleteUserDrawnBevel(int index) {
    if (host_ != nullptr && index >= 0 && index < host_->userDrawnBevelCount()) {
        char question[512];
        std::snprintf(question, sizeof question, "Are you sure you want to delete the user-drawn bevel:\r%s",
                      host_->userDrawnBevelName(index));
        if (ovAlert(this, question, "Yes", "No", nullptr, 0, nullptr) == 1) host_->deleteUserDrawnBevel(index);
    }
    rebuildBevelMenus(true, true);
    if (host_ != nullptr) host_->refreshPanelsAfterCommand();
}

// Turns a menu item's id into the index the host uses, which runs through custom edges, drawn
// bevels and then built-ins. Below 1000 it is the id less one, so 4 is index 3. A built-in is
// looked up by its text, so the order of the categories doesn't matter: with 3 custom edges and 2
// drawn bevels, built-in 7 is index 12. An item that can't be found gives -1.
int VellObjectPanel::bevelMenuIndex(ovMenu* menu, int value) {
    const int customEdges = host_->customEdgeCount();
    const int drawn = host_->userDrawnBevelCount();
    if (value < kFirstBuiltInId) return value - 1;
    std::string text;
    if (menu == nullptr || !menu->itemTextById(value, text)) return -1;
    const int builtIn = builtInBevelIndex(text.c_str());
    return builtIn < 0 ? -1 : builtIn + customEdges + drawn;
}

// Gives the style the bevel picked in either menu. The undo step has already been taken by
// onCommand. If the host has no profile for the index, both style and menu title stay as they are.
void VellObjectPanel::chooseBevel(int menuId, int value, ObjectXStyle* style) {
    auto* menu = dynamic_cast<ovMenu*>(findPageControl(menuId));
    Profile* profile = host_->bevelProfileForIndex(bevelMenuIndex(menu, value));
    if (profile == nullptr) return;
    // Drops any plain title selectBevelInMenu had set for a bevel without an item, so that the
    // picked item shows.
    if (menu != nullptr) menu->setTitle(nullptr, true, false);
    if (menuId == kHoleMenu) {
        style->setHoleProfileByName(profile->name());
        style->extendHoleProperties();
        return;
    }
    style->setPerimProfileByName(profile->name());
    style->extendPerimProperties();
    // This only makes the locked hole menu show the same bevel; the style's hole profile is not
    // set here. The test reads the pane's checkbox, not the style.
    if (checkState(kSameProfile))
        if (auto* hole = dynamic_cast<ovMenu*>(findPageControl(kHoleMenu))) {
            hole->selectItemByText(bevelDisplayName(profile->name()), false, false);
            hole->setTitle(nullptr, true, false);
        }
}

// Runs once for each selected extruded object the walk reaches. New values are read from the
// controls, not from the event, so all the objects get the same ones, and a style shared by
// several objects is simply set to the same value again. The style noted in the state is the one
// whose swatch finishCommand refreshes.
void VellObjectPanel::applyExtrudeCommand(const ovEvent& event, ObjectX* object, CommandState& state) {
    ObjectXStyle* style = object->style();
    if (style == nullptr) return;
    state.lastStyle = style;
    const int id = event.commandId;
    switch (id) {
    case kPerimMenu:
    case kHoleMenu:
        if (event.value == kReloadCustomEdgesId) {
            host_->reloadCustomEdges();
            rebuildBevelMenus(true, false);
            // Clearing this flag ends the walk over the selection, so a library command runs once
            // however many objects are selected.
            state.apply = false;
            return;
        }
        if (event.value >= kFirstDeleteBevelId - 1) {
            deleteUserDrawnBevel(event.value - kFirstDeleteBevelId);
            host_->saveUserDrawnBevels();
            // The objects keep the bevel they have: the scene holds its own copy of it.
            state.apply = false;
            return;
        }
        chooseBevel(id, event.value, style);
        return;
    case kPerimScale:
        style->setPerimXScale(fieldNumber(kPerimScale) / 100);
        // Just the hole slider is moved along with the outside one; the style's own hole scale is
        // not written.
        if (checkState(kSameScale)) setFieldNumber(kHoleScale, fieldNumber(kPerimScale));
        return;
    case kEdgeOffset: style->setFrontFaceOffset(fieldNumber(kEdgeOffset)); return;
    case kSameProfile: {
        const bool on = checkState(kSameProfile);
        enableControl(kHoleMenu, !on);
        if (on) {
            style->setTrackProfile(true);
            style->setHoleProfileByName(style->perimName());
            selectBevelInMenu(dynamic_cast<ovMenu*>(findPageControl(kHoleMenu)), style->perimName());
            enableControl(kSameMaterials, true);
        } else {
            style->setTrackProfile(false);
            // Holes with a bevel of their own take their own materials too.
            setCheckState(kSameMaterials, false);
            enableControl(kSameMaterials, false);
        }
        // Read after both branches because switching the shared profile off has just cleared this
        // checkbox. Switching it on leaves the checkbox as it was and only makes it available
        // again.
        style->setTrackProperties(checkState(kSameMaterials));
        host_->redrawObjectDrawing();
        return;
    }
    case kSameMaterials: style->setTrackProperties(checkState(kSameMaterials)); return;
    case kSameScale: {
        const bool on = checkState(kSameScale);
        style->setTrackXScale(on);
        enableControl(kHoleScale, !on);
        // The locked hole slider takes over the outside scale, so a factor of 1.5 shows as 150.
        if (on) setFieldNumber(kHoleScale, style->perimXScale() * 100);
        return;
    }
    case kHoleScale: style->setHoleXScale(fieldNumber(kHoleScale) / 100); return;
    case kDepth: style->setDepth(fieldNumber(kDepth)); return;
    case kSpikeBuster: style->setSpikeAngle(fieldNumber(kSpikeBuster)); return;
    default:
        if (id >= kFrontPart && id <= kHolePartSwitch) {
            style->setPart(checkState(id), partBit(id));
            host_->markStyleForUpdate(style);
        }
        return;
    }
}
