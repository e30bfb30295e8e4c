// ovFrameWindow: the window that carries the workspace: the frame holder with the live layout tree.
#include "toolkit/ovFrameWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/BusyCursor.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFrame.h"
#include "toolkit/ovFrameHolderWindow.h"
#include "toolkit/ovFrameTree.h"
#include "toolkit/ovFrameWindowHost.h"
#include "toolkit/ovInputDialog.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPanel.h"
#include "toolkit/ovPanelChild.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovTextField.h"
#include "toolkit/ovToolkitResources.h"

namespace {

// Runs the window around the live layout: it creates the bars, controls and holder, keeps the tree
// fitted to the holder, and turns commands and drops into changes of the tree. During a drag
// trackDrag notes the outer edge under the pointer in edgeHighlight_, and dropPanel uses that note
// and clears it. Menu and button commands enter through onCommand; workspaces are kept by host_,
// which may be null, so the paths that need it test it first. Frames taken out of the layout are
// deleted at the next paint, not while a handler may still be using them.
constexpr const char* kButtonTip = "Arrange panel positions. Alt/Option click to clear.";
// The bottom bar's places: the caption, the workspace menu after it and the buttons in a row after that.
constexpr int kCaptionLeft = 5, kCaptionWidth = 60, kMenuLeft = 75, kMenuWidth = 75;
// The buttons start at 170, 280, 390 and so on, each 100 wide with a gap of 10.
constexpr int kFirstButtonLeft = 170, kButtonStep = 110, kButtonWidth = 100;

// The high bit is set while the key is down. It is the state at the moment of the call, not at the
// time of the click that led here.
bool keyHeld(int key) {
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// The label's colour: the centre pixel of the bottom-bar picture, else the toolkit's colour 6.
ovColor captionColor(const ovPicture* bar) {
    if (bar == nullptr || bar->width() <= 0 || bar->height() <= 0) return ovColor(6);
    RGBAColor pixel;
    bar->getPixel(bar->width() / 2, bar->height() / 2, pixel);
    // Colour parts from 0 to 1 are stretched to the range 0 to 65535.
    return ovColor(static_cast<int>(pixel.r * 65535), static_cast<int>(pixel.g * 65535),
                   static_cast<int>(pixel.b * 65535));
}

} // namespace

// The order of the steps counts: the bar heights come from the pictures, the holder is fitted
// between the bars, and the frames need the holder as their window. The layout passed in is only
// read; the window works on its own copy.
ovFrameWindow::ovFrameWindow(const ovRect& rect, ovWindow* parent, const char* title, bool topBarEnabled,
                             const ovWindowOptions& options, const ovFrameTree* layout)
    : ovWindow(rect, parent, title, options), topBarEnabled_(topBarEnabled) {
    ovRegisterToolkitResources();
    create();
    setBackgroundColor(ovWorkspaceGrey(), false);
    bottomBar_ = new ovPicture(kBottomBarResource);
    spareBar_ = new ovPicture(kSpareBarResource);
    topBar_ = new ovPicture(kTopBarResource);
    // A height of 0 lets the holder start at the top edge. The picture is made even when the bar
    // is off, because setupTopBar passes it on.
    topBarHeight_ = topBarEnabled_ ? topBar_->height() : 0;
    bottomBarHeight_ = bottomBar_->height();
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    // In a window lower than its two bars the bottom edge would land above the top one; the
    // maximum gives the holder zero height instead.
    holder_ = new ovFrameHolderWindow(
        ovRect(0, topBarHeight_, client.width(), std::max(topBarHeight_, client.height() - bottomBarHeight_)), this);
    holder_->show();
    const ovColor labelColor = captionColor(bottomBar_);
    // The rectangles of the caption, menu and buttons are only provisional here; onSize at the end
    // gives them their places.
    caption_ = new ovCaption(ovRect(0, 0, 60, 15), this, "Workspace:", 0, ovCaption::kLeftTop, &labelColor, true);
    menu_ = new ovMenu(ovRect(0, 0, 75, 15), this, kMenuCommand, 0, nullptr, false);
    menu_->hideCheckMark();
    menu_->setDisplayFlag(false);
    for (int i = 0; i < kButtonCount; ++i) {
        // The commands run on without gaps from kFirstButtonCommand, so onCommand gets the
        // button's index back by subtracting.
        buttons_[i] = new ovButton(ovRect(0, 0, 100, 15), this, "", kFirstButtonCommand + i, 0, nullptr);
        buttons_[i]->setToolTip(kButtonTip);
    }
    makeResizable();
    if (layout != nullptr && layout->root() != nullptr) {
        // Scale 1 keeps the stored size for now; onSize below fits the tree to the workspace.
        tree_ = ovFrameTree::copyScaled(*layout, 1, 1, layout->root()->rect);
        tree_->createFrames(holder_);
    } else {
        // Without a usable layout the window starts with a single frame over the whole workspace.
        tree_ = new ovFrameTree;
        const ovRect area = workspaceArea();
        tree_->splitNode(0, new ovFrameTreeNode(new ovFrame(area, holder_)), nullptr, 0);
    }
    // onSize does not look at its event, so an empty one will do. The call must stay last, since
    // it uses the holder, the tree and every control of the bottom bar.
    ovEvent sized;
    onSize(sized);
}

ovFrameWindow::~ovFrameWindow() {
    delete bottomBar_;
    delete spareBar_;
    delete topBar_;
    // The controls that setupTopBar collected in the two lists belong to the window.
    for (int i = 0; i < topBarControls_.count(); ++i) delete topBarControls_[i];
    for (int i = 0; i < secondTopBarControls_.count(); ++i) delete secondTopBarControls_[i];
    // Goes before the holder, in which the tree's frames were created.
    delete tree_;
    delete caption_;
    delete menu_;
    for (ovButton* button : buttons_) delete button;
    delete holder_;
}

// An index out of range gives nullptr, so callers can probe without knowing the count.
ovButton* ovFrameWindow::workspaceButton(int index) const {
    return index >= 0 && index < kButtonCount ? buttons_[index] : nullptr;
}

// The area in the holder's own coordinates, without its margin. It follows the holder's present
// size, so the holder must be resized before this is asked.
ovRect ovFrameWindow::workspaceArea() const {
    ovRect area;
    holder_->getClientRect(area);
    area.moveToOrigin();
    area.inset(kWorkspaceInset, kWorkspaceInset);
    return area;
}

void ovFrameWindow::applyLayout(const ovFrameTree& stored) {
    if (stored.root() == nullptr) return;
    const ovRect area = workspaceArea();
    const ovRect& from = stored.root()->rect;
    // A layout stored 800 wide and applied to an area 1200 wide is scaled by 1.5. An empty stored
    // extent would divide by zero and takes scale 1.
    const double sx = from.width() > 0 ? double(area.width()) / from.width() : 1.0;
    const double sy = from.height() > 0 ? double(area.height()) / from.height() : 1.0;
    // The copy is made before the old tree goes, so this also works when stored is the window's
    // own tree. The new frames are created after the old ones are gone.
    ovFrameTree* replacement = ovFrameTree::copyScaled(stored, sx, sy, area);
    delete tree_;
    tree_ = replacement;
    tree_->createFrames(holder_);
    invalidate();
}

ovRect ovFrameWindow::rootRect() const {
    // The substitute of one by one spares callers that divide by the width or height from a zero.
    return tree_->root() != nullptr ? tree_->root()->currentRect() : ovRect(0, 0, 1, 1);
}

// The point is in the holder's coordinates.
bool ovFrameWindow::isNearOuterEdge(const ovPoint& point) const {
    ovRect client;
    holder_->getClientRect(client);
    return point.x() < kOuterEdge || point.x() >= client.width() - kOuterEdge || point.y() < kOuterEdge ||
           point.y() >= client.height() - kOuterEdge;
}

void ovFrameWindow::trackEdge(const ovPoint& point) {
    ovRect client;
    holder_->getClientRect(client);
    int edge = kNoEdge;
    // The sides are tested before top and bottom, so a corner counts as left or right.
    if (point.x() < kWorkspaceInset)
        edge = kLeftEdge;
    else if (point.x() > client.width() - 5)
        edge = kRightEdge;
    else if (point.y() < kWorkspaceInset)
        edge = kTopEdge;
    else if (point.y() > client.height() - 5)
        edge = kBottomEdge;
    // The redraw is left out only when no edge was marked before and none is now; while the
    // pointer stays on an edge, each move redraws.
    if (edge != edgeHighlight_ || edge != kNoEdge) holder_->invalidateNow();
    edgeHighlight_ = edge;
}

void ovFrameWindow::trackDrag(ovFrame* source, const ovPoint& point) {
    trackEdge(point);
    // Every frame hears of each move, not just the one under the pointer, and learns whether it is
    // the source of the drag.
    tree_->preOrder([&](ovFrameTreeNode* node) {
        if (node->frame != nullptr) node->frame->trackDrop(point, node->frame == source);
        return true;
    });
}

// A marked outer edge splits the whole layout there; without one the drop goes to the frame under
// the point. The edge comes from the last trackEdge call and not from point, so tracking must have
// run up to the drop.
void ovFrameWindow::dropPanel(ovFrame* source, int tabIndex, const ovPoint& point) {
    if (source == nullptr || source->panelAt(tabIndex) == nullptr) return;
    if (edgeHighlight_ != kNoEdge) {
        ovRect client;
        getClientRect(client);
        const bool sideways = edgeHighlight_ == kLeftEdge || edgeHighlight_ == kRightEdge;
        // Both halves need the minimum, and exactly twice the minimum is still refused. Nothing
        // has been taken from the source yet, so the panel stays where it was.
        if (sideways ? client.width() <= 2 * ovFrameTree::kMinimumWidth
                     : client.height() <= 2 * ovFrameTree::kMinimumHeight) {
            ovMessageBox("\rThere is not enough room to split this frame here.", nullptr);
            edgeHighlight_ = kNoEdge;
            holder_->invalidateNow();
            return;
        }
        const ovRect root = rootRect();
        ovPanel* pane = source->panelAt(tabIndex);
        const ovPanelChild* content = pane->child();
        // Half is the default. A panel whose content needs less than half gets just that share:
        // content 192 wide plus 8 in a root 1000 wide gives 0.2.
        double fraction = 0.5;
        if (sideways) {
            const int w = content != nullptr ? content->contentWidth() : 0;
            if (w > 0 && 2 * (w + 8) < root.width()) fraction = double(w + 8) / root.width();
        } else {
            // The same for the height, with 20 added to the content: 180 becomes 200, and in a
            // root 800 high the share is 0.25.
            const int ch = content != nullptr ? content->contentHeight() : 0;
            const int h = ch + 16 + 4;
            if (ch > 0 && 2 * h < root.height()) fraction = double(h) / root.height();
        }
        // From here on tabIndex no longer stands for the dragged panel, which is why pane and the
        // measurements of its content were fetched above.
        source->removePanelAt(tabIndex);
        // The numbers splitNode takes for the side of the new frame: 1 top, 2 bottom, 3 left, 4
        // right.
        const int kind = edgeHighlight_ == kLeftEdge    ? 3
                         : edgeHighlight_ == kRightEdge ? 4
                         : edgeHighlight_ == kTopEdge   ? 1
                                                        : 2;
        tree_->splitNode(kind, tree_->root(), pane, fraction);
        edgeHighlight_ = kNoEdge;
        holder_->invalidateNow();
    } else {
        tree_->dropPaneOnFrame(source, tabIndex, point);
    }
    // Both branches may have taken the source's last panel, so the empty frame is cleared away
    // after either.
    removeEmptyFrames();
    invalidate();
}

void ovFrameWindow::removeEmptyFrames() {
    tree_->removeEmptyFrames();
    // Follows the removal, so that the refresh runs over the frames that are left.
    tree_->refreshFrames(true);
}

// Puts a panel back about where it was. Its four fractions are left, top, right and bottom as
// parts of the root, so the place survives a change of window size: with the root starting at 10
// and 1000 wide, a left fraction of 0.25 gives 260.
void ovFrameWindow::reopenPanel(ovPanel* panel) {
    if (panel == nullptr) return;
    const ovRect root = rootRect();
    const double* f = panel->frameFractions();
    const ovRect target(
        root.left() + static_cast<int>(root.width() * f[0]), root.top() + static_cast<int>(root.height() * f[1]),
        root.left() + static_cast<int>(root.width() * f[2]), root.top() + static_cast<int>(root.height() * f[3]));
    tree_->insertPane(panel, target, holder_);
    invalidate();
    tree_->refreshFrames(true);
}

void ovFrameWindow::layoutFrames() {
    tree_->layoutFrames();
}

bool ovFrameWindow::onSize(ovEvent&) {
    // Until the constructor has made the holder there is nothing to lay out, and the tree and
    // controls used below do not exist either.
    if (holder_ == nullptr) return true;
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const int w = client.width(), h = client.height();
    // Must come before the tree's resize, since workspaceArea measures the holder.
    holder_->setBounds(ovRect(0, topBarHeight_, w, std::max(topBarHeight_, h - bottomBarHeight_)));
    tree_->resize(workspaceArea());
    // A font wider than the one the places were made for widens the caption to its text, and moves what follows
    // it over as much, so that the menu does not cover the caption's end.
    const int widening = std::max(0, caption_->textWidth() - kCaptionWidth);
    // A text 72 wide gives a widening of 12: the menu then starts at 87 and the first button at
    // 182. A text of 60 or less moves nothing.
    caption_->setBounds(ovRect(kCaptionLeft, h - 16, kCaptionLeft + kCaptionWidth + widening, h - 16 + 15));
    const int menuLeft = kMenuLeft + widening;
    menu_->setBounds(ovRect(menuLeft, h - 17, menuLeft + kMenuWidth, h - 17 + 15));
    for (int i = 0; i < kButtonCount; ++i) {
        const int x = kFirstButtonLeft + widening + kButtonStep * i;
        buttons_[i]->setBounds(ovRect(x, h - 17, x + kButtonWidth, h - 17 + 15));
    }
    invalidate();
    return true;
}

bool ovFrameWindow::onPaint(ovEvent&) {
    // Frames taken out of the layout go now, when none of their handlers can be running.
    tree_->deleteRetiredFrames();
    ovPaintDevice paint(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    // The background covers the whole client area, so the bars and controls have to be drawn after
    // it.
    paint.fillRect(client, ovBrush(ovWorkspaceGrey()));
    auto stretch = [&](const ovPicture* picture, const ovRect& to) {
        const auto* info = reinterpret_cast<const BITMAPINFO*>(picture->headerPointer());
        // A picture without header or pixels, or a target with no area, is skipped and the grey
        // background stays visible there.
        if (info == nullptr || picture->bitsPointer() == nullptr || to.width() <= 0 || to.height() <= 0) return;
        StretchDIBits(paint.dc(), to.left(), to.top(), to.width(), to.height(), 0, 0, picture->width(),
                      picture->height(), picture->bitsPointer(), info, DIB_RGB_COLORS, SRCCOPY);
    };
    if (topBarEnabled_) {
        stretch(topBar_, ovRect(0, 0, client.width(), topBar_->height()));
        for (int i = 0; i < topBarControls_.count(); ++i) topBarControls_[i]->redraw();
        for (int i = 0; i < secondTopBarControls_.count(); ++i) secondTopBarControls_[i]->redraw();
    }
    stretch(bottomBar_, ovRect(0, client.height() - bottomBar_->height(), client.width(), client.height()));
    // The caption and menu lie on the bottom bar and would be hidden by its picture if they were
    // drawn earlier.
    caption_->redraw();
    menu_->redraw();
    return false;
}

bool ovFrameWindow::onMouseUp(ovEvent&) {
    invalidate();
    return false;
}

void ovFrameWindow::frameHook(int argument) {
    if (host_ != nullptr) host_->frameWindowHook(argument);
}

void ovFrameWindow::setupTopBar(TopBarFiller filler) {
    // The filler adds its controls to the two lists; onPaint redraws them when the top bar is on,
    // and the destructor deletes them.
    if (filler != nullptr) filler(this, 5, 2, topBar_, topBarControls_, secondTopBarControls_);
    invalidate();
}

ovControl* ovFrameWindow::firstTopBarControl() const {
    // Looks in the second list only; controls in the first one do not count here.
    return secondTopBarControls_.count() > 0 ? secondTopBarControls_[0] : nullptr;
}

void ovFrameWindow::layoutMarkedFrames() {
    tree_->layoutMarkedFrames();
}

void ovFrameWindow::redrawLayout() {
    invalidate();
    tree_->refreshDirtyFrames(true);
}

bool ovFrameWindow::findPanel(const ovPanel* panel, bool* isSelected) const {
    return tree_->findPane(panel, isSelected);
}

void ovFrameWindow::removePanel(ovPanel* panel) {
    tree_->removePane(panel);
    invalidate();
    tree_->refreshFrames(true);
}

void ovFrameWindow::selectPanel(ovPanel* panel) {
    tree_->selectPane(panel);
}

// name is both the suggestion and the result, and must have room for kTextSize characters. It is
// written only when a text was entered; on cancel it stays as it was and the answer is false. An
// empty answer brings the dialog up again.
bool ovFrameWindow::askWorkspaceName(char* name) {
    for (;;) {
        ovInputDialog dialog(172, this, "Set workspace name:", 1004, 1003, name, "Workspace Name");
        char answer[ovInputDialog::kTextSize] = {};
        if (dialog.askText(answer) != 0) return false;
        if (answer[0] != 0) {
            ovCopyTextField(name, ovInputDialog::kTextSize, answer);
            return true;
        }
        ovMessageBox("\rPlease enter some text.", this);
    }
}

void ovFrameWindow::rebuildWorkspaceMenu() {
    menu_->clear();
    menu_->addItem("Select", kSelectItem);
    menu_->addSeparator();
    menu_->addItem("Save User Workspace...", kSaveUserItem);
    menu_->addSeparator();
    auto* assign = new ovMenu(ovRect(0, 0, 0, 0), this, kMenuCommand, false, nullptr, true);
    assign->hide();
    char text[64];
    for (int i = 0; i < kButtonCount; ++i) {
        std::snprintf(text, sizeof text, "Button %d", i + 1);
        // Item numbers are a base plus an index, here and in the lists below; menuCommand
        // subtracts the same base to find the entry.
        assign->addItem(text, kFirstAssignItem + i);
    }
    menu_->addSubmenu("Assign Current Workspace To", assign);
    auto* remove = new ovMenu(ovRect(0, 0, 0, 0), this, kMenuCommand, false, nullptr, true);
    remove->hide();
    // Without a host both counts are 0, so the loops below do not reach for it.
    const int users = host_ != nullptr ? host_->userWorkspaceCount() : 0;
    const int systems = host_ != nullptr ? host_->systemWorkspaceCount() : 0;
    for (int i = 0; i < users; ++i) remove->addItem(host_->userWorkspaceAt(i)->name(), kFirstDeleteItem + i);
    menu_->addSubmenu("Delete User Workspace", remove);
    // The separator is added only with entries to follow, so an empty list leaves no stray line.
    if (systems > 0) {
        menu_->addSeparator();
        for (int i = 0; i < systems; ++i) menu_->addItem(host_->systemWorkspaceAt(i)->name(), kFirstSystemItem + i);
    }
    if (users > 0) {
        menu_->addSeparator();
        for (int i = 0; i < users; ++i) menu_->addItem(host_->userWorkspaceAt(i)->name(), kFirstUserItem + i);
    }
    for (int i = 0; i < kButtonCount; ++i) {
        const ovFrameTree* tree = host_ != nullptr ? host_->buttonWorkspace(i) : nullptr;
        // The button texts are refreshed along with the menu, since an assignment changes both
        // views of the same data. A layout without a root counts as unassigned.
        buttons_[i]->setText(tree != nullptr && tree->root() != nullptr ? tree->name() : kUnassigned);
    }
    menu_->hideCheckMark();
    menu_->setDisplayFlag(false);
    // Shows "Select" again: the closed menu serves as a title and not as a display of the last
    // choice.
    menu_->setCurrentIndex(0);
}

bool ovFrameWindow::onCommand(ovEvent& event) {
    if (event.eventKind != ovEvent::kCommand) return ovWindow::onCommand(event);
    // A submenu header was chosen.
    if (event.value == ovMenu::kSubmenuNumber) return true;
    const int command = event.commandId;
    // The buttons cover a range of commands and are sorted out before the switch. The range test
    // is what lets buttonCommand index its array unchecked.
    if (command >= kFirstButtonCommand && command < kFirstButtonCommand + kButtonCount) {
        buttonCommand(command - kFirstButtonCommand, event.value);
        return true;
    }
    switch (command) {
    case kOkCommand:
        if (host_ != nullptr) {
            host_->freeGlobalBlock();
            host_->endSetupLoop();
        }
        return true;
    case kCancelCommand: cancel(); return true;
    case ovFrameWindowHost::kFileGroup:
    case ovFrameWindowHost::kEditGroup:
    case ovFrameWindowHost::kObjectGroup:
    case ovFrameWindowHost::kPanelGroup:
    case ovFrameWindowHost::kWindowGroup:
    case ovFrameWindowHost::kHelpGroup:
        if (host_ != nullptr) host_->handleMenuCommand(command, event.value);
        return true;
    case kMenuCommand:
        // Set back before the command runs, since that may open dialogs while the menu is still in
        // view.
        menu_->setCurrentIndex(0);
        menuCommand(event.value);
        // The command may have saved, deleted or assigned a workspace, so the lists are built anew
        // from the host.
        rebuildWorkspaceMenu();
        return true;
    default: return ovWindow::onCommand(event);
    }
}

void ovFrameWindow::cancel() {
    // The question is asked only if there are changes to lose. Any answer but the first button
    // leaves everything as it is.
    if (host_ != nullptr && host_->sceneHasChanges() &&
        ovAlert(this, "\rAre you sure you want to cancel any changes\ryou've made and revert to your previous scene?",
                "Yes", "No", nullptr, 0, nullptr) != 1)
        return;
    // Set before the loop is told to end, so that it can already be read when the loop returns.
    // Without a host the mark alone is set.
    cancelled_ = true;
    if (host_ != nullptr) host_->endSetupLoop();
}

// The keys decide. Without Alt, an unassigned button, Shift or the value 1 stores the current
// layout on it; otherwise the stored layout is applied. With Alt an assigned button is cleared
// after a question, and an unassigned one does nothing.
void ovFrameWindow::buttonCommand(int button, int value) {
    ovButton* target = buttons_[button];
    ovFrameTree* assigned = host_ != nullptr ? host_->buttonWorkspace(button) : nullptr;
    const bool alt = keyHeld(VK_MENU);
    if (host_ == nullptr) return;
    if (!alt && (assigned == nullptr || keyHeld(VK_SHIFT) || value == 1)) {
        char name[ovInputDialog::kTextSize];
        // The button's present name is suggested again, but not the placeholder for an unassigned
        // button; that and an empty text give "Workspace".
        const char* current = target->text();
        ovCopyTextField(name, sizeof name,
                        current[0] != 0 && std::strcmp(current, kUnassigned) != 0 ? current : "Workspace");
        if (askWorkspaceName(name)) {
            // A copy, so that later changes of the live layout do not reach the stored one. It is
            // taken at the root's present size, which applyLayout later scales from.
            ovFrameTree* copy = ovFrameTree::copyScaled(*tree_, 1, 1, rootRect());
            copy->setTreeType(ovFrameTree::kButton);
            copy->setName(name);
            host_->preview3DViews(copy->viewType3D, copy->horizontalSplit3D, copy->verticalSplit3D, copy->cameras3D);
            // The host keeps this pointer as the button's workspace, so the copy is not deleted
            // here.
            host_->setButtonWorkspace(button, copy);
            target->setText(name);
            host_->applyWorkspace(copy, false);
            // Written last, when the list already holds the new assignment.
            host_->writeWorkspaces(ovFrameWindowHost::kButtonList);
        }
    } else if (!alt) {
        host_->applyWorkspace(assigned, false);
        setCursorResource(-1);
    } else if (assigned != nullptr) {
        char question[600];
        std::snprintf(question, sizeof question, "\rWould you like to clear this button?\r\rCurrently named: %s",
                      target->text());
        if (ovAlert(this, question, "Yes", "No", nullptr, 0, nullptr) == 1) {
            // A null workspace empties the slot; the text and the written list have to follow it.
            host_->setButtonWorkspace(button, nullptr);
            target->setText(kUnassigned);
            host_->writeWorkspaces(ovFrameWindowHost::kButtonList);
        }
    }
    target->invalidate();
}

// host_ must be set, which menuCommand has made sure of. The format must take exactly one integer:
// with three user workspaces "Workspace %d" suggests "Workspace 4".
void ovFrameWindow::saveWorkspaceAs(bool asSystem, const char* defaultFormat) {
    char name[ovInputDialog::kTextSize];
    std::snprintf(name, sizeof name, defaultFormat, host_->userWorkspaceCount() + 1);
    for (;;) {
        if (!askWorkspaceName(name)) return;
        // A system workspace's name is refused outright, while a user workspace's may be
        // overwritten on consent. Either way back leads to the dialog with the name just typed,
        // not the first suggestion.
        if (host_->isSystemWorkspaceName(name, nullptr)) {
            ovMessageBox("\rThat is the name of a System Workspace and cannot be used.", this);
            continue;
        }
        if (host_->isUserWorkspaceName(name, nullptr)) {
            char question[600];
            std::snprintf(question, sizeof question, "\rWould you like to overwrite '%s'?", name);
            if (ovAlert(this, question, "Yes", "No", nullptr, 0, nullptr) != 1) continue;
        }
        break;
    }
    host_->saveWorkspace(name, asSystem);
}

// The item ranges are tested from the highest base down, so each branch needs only its lower
// bound. This rests on the bases rising in the order delete, assign, system, user, with the two
// save items outside those ranges; a new range must keep that order.
void ovFrameWindow::menuCommand(int item) {
    if (host_ == nullptr) return;
    if (item >= kFirstUserItem) {
        host_->applyUserWorkspace(item - kFirstUserItem);
    } else if (item >= kFirstSystemItem) {
        host_->applySystemWorkspace(item - kFirstSystemItem);
    } else if (item >= kFirstAssignItem - 1 && item < kFirstSystemItem) {
        // The assign items ask the button itself, as a click with the assign value would.
        if (item >= kFirstAssignItem) sendCommand(item + kFirstButtonCommand - kFirstAssignItem, 1, ovEvent::kOther);
    } else if (item >= kFirstDeleteItem) {
        host_->deleteUserWorkspace(item - kFirstDeleteItem);
        // The list is written after the deletion, so the removed workspace is missing from it.
        host_->writeWorkspaces(ovFrameWindowHost::kUserList);
    } else if (item == kSaveUserItem) {
        const bool ctrl = keyHeld(VK_CONTROL), alt = keyHeld(VK_MENU), shift = keyHeld(VK_SHIFT);
        // Control with Alt saves a system workspace under a "Sys" suggestion. Control with Shift
        // saves one too, but with the ordinary suggestion; any other state of the keys saves a
        // user workspace.
        if (ctrl && alt)
            saveWorkspaceAs(true, "Sys Workspace %d");
        else
            saveWorkspaceAs(shift && ctrl, "Workspace %d");
    } else if (item == kSaveSystemItem) {
        saveWorkspaceAs(true, "Sys Workspace %d");
    }
}
