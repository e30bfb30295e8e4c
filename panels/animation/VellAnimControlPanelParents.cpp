// The parenting menus of the Animation Controls panel: the candidates they list, the parent they show for a
// segment, and the choice that hangs a track's segments under another member.
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "foundation/Matrix4.h"
#include "panels/animation/VellAnimControlPanel.h"
#include "platform/win/WinUser.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kNoParent = "No Parent";
constexpr const char* kCamera = "Camera";
constexpr int kIndentPerLevel = 3;
constexpr size_t kShortTitle = 12;
constexpr size_t kTitleTail = 11;

bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The byte offsets where the name's characters begin, UTF-8 continuation bytes belonging to the character
// before them.
std::vector<size_t> characterStarts(const std::string& name) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < name.size(); ++i)
        if (!isContinuationByte(static_cast<unsigned char>(name[i]))) starts.push_back(i);
    return starts;
}

struct Candidate {
    DAGNode* node;
    int level;
};

// The node's subtree in order, each node with its depth below the scene's root.
void collectSubtree(DAGNode* node, int level, std::vector<Candidate>& out) {
    out.push_back({node, level});
    for (int i = 0; i < node->childCount(false); ++i)
        if (DAGNode* child = node->childAt(i)) collectSubtree(child, level + 1, out);
}

int depthBelowRoot(DAGNode* node) {
    int depth = 0;
    for (DAGNode* up = node->parent(); up != nullptr && up->parent() != nullptr; up = up->parent()) ++depth;
    return depth;
}

bool isFinite(const Matrix4& m) {
    for (const auto& row : m.m)
        for (double value : row)
            if (!std::isfinite(value)) return false;
    return true;
}

// What the track's segments carry over from the parent the segment before the range hangs under: the inverse of
// that parent's world matrix times the segment's parent matrix, so the track does not jump where the parent
// changes. A parent whose world matrix cannot be inverted carries nothing.
Matrix4 carryMatrix(DAGNode* previousParent, const Matrix4& previousParentMatrix) {
    Matrix4 inverse;
    if (Matrix4::inverse(inverse, previousParent->worldMatrix()) != 0 || !isFinite(inverse)) return Matrix4();
    const Matrix4 carry = inverse * previousParentMatrix;
    return isFinite(carry) ? carry : Matrix4();
}

} // namespace

std::string VellAnimControlPanel::parentTitle(const char* name) {
    const std::string whole = name != nullptr ? name : "";
    const std::vector<size_t> starts = characterStarts(whole);
    if (starts.size() < kShortTitle) return whole;
    return "..." + whole.substr(starts[starts.size() - kTitleTail]);
}

// The open Object List fills the menus from its rows, its groups as submenus; while it is closed the panel lists
// the other object tracks' nodes and their subtrees itself, so that parenting never needs the list open.
void VellAnimControlPanel::fillParentMenus() {
    if (!built_) return;
    VellTrackManager* manager = tracks();
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    if (manager == nullptr || !findTarget(&track, &row, &index)) return;
    std::vector<SceneMember*> members;
    bool fromList = host_ != nullptr;
    for (ovMenu* menu : {poseParentMenu_, transitionParentMenu_})
        fromList = fromList && host_->fillParentMenuFromObjectList(menu, track, members);
    if (!fromList) fillParentMenusFromTracks(*manager, track, members);
    for (ovMenu* menu : {poseParentMenu_, transitionParentMenu_}) {
        menu->selectItem(kNoParentItem);
        menu->setTitle(kNoParent, false, false);
    }
    parentItems_.clear();
    for (SceneMember* member : members) parentItems_.push_back({member, member != nullptr ? member->name() : ""});
}

void VellAnimControlPanel::fillParentMenusFromTracks(VellTrackManager& manager, const AnimTrack* excluded,
                                                     std::vector<SceneMember*>& members) {
    std::vector<Candidate> candidates;
    for (int r = 0; r < manager.trackCount(); ++r) {
        AnimTrack* other = manager.track(r);
        if (other == nullptr || other == excluded || other->trackType() != AnimTrack::kObjectTrack) continue;
        auto* node = dynamic_cast<DAGNode*>(other->trackNodeMember());
        if (node == nullptr) continue;
        const size_t first = candidates.size();
        collectSubtree(node, 0, candidates);
        const int base = depthBelowRoot(node);
        for (size_t i = first; i < candidates.size(); ++i) candidates[i].level += base;
    }
    for (ovMenu* menu : {poseParentMenu_, transitionParentMenu_}) {
        menu->clear();
        menu->addItem(kNoParent, kNoParentItem);
        menu->addSeparator();
        menu->addItem(kCamera, kCameraItem);
        menu->addSeparator();
        int number = kFirstCandidateItem;
        for (const Candidate& candidate : candidates) {
            const std::string indented =
                std::string(static_cast<size_t>(candidate.level * kIndentPerLevel), ' ') + candidate.node->name();
            menu->addItem(indented.c_str(), number++);
        }
    }
    members.clear();
    for (const Candidate& candidate : candidates) members.push_back(candidate.node);
}

void VellAnimControlPanel::showParentInMenu(ovMenu* menu, AnimTrackSegment& segment) {
    SceneMember* parentMember = segment.parentNode();
    if (parentMember == nullptr) {
        menu->selectItem(kNoParentItem);
        menu->setTitle(kNoParent, false, false);
        return;
    }
    if (host_ != nullptr && parentMember == host_->sceneCamera()) {
        menu->selectItem(kCameraItem);
        menu->setTitle(kCamera, false, false);
        return;
    }
    // The item is the one that stands for the parent itself, however deep it is indented.
    for (size_t i = 0; i < parentItems_.size(); ++i) {
        if (parentItems_[i].member != parentMember) continue;
        menu->selectItem(kFirstCandidateItem + static_cast<int>(i));
        menu->setTitle(parentTitle(parentMember->name()).c_str(), false, false);
        return;
    }
}

void VellAnimControlPanel::handleParenting(const ovEvent& event, bool transitionMenu) {
    // A pop-up closed without a choice changes nothing.
    if (event.value == kDragStart || event.value < kNoParentItem) return;
    AnimTrack* track = nullptr;
    int row = -1, index = -1;
    if (!findTarget(&track, &row, &index)) return;
    AnimTrackSegment* target = track->segment(index);
    if (target->isTransition() != transitionMenu) return;
    VellTrackManager* manager = tracks();
    SceneX* scene = track->scene();
    SceneMember* chosen = nullptr;
    if (event.value == kCameraItem) {
        chosen = host_ != nullptr ? host_->sceneCamera() : nullptr;
    } else if (event.value >= kFirstCandidateItem) {
        const size_t item = static_cast<size_t>(event.value - kFirstCandidateItem);
        if (item >= parentItems_.size()) return;
        // A member renamed or deleted since the menu was filled is found by its name again, or not at all.
        chosen = scene != nullptr ? scene->findMember(parentItems_[item].name.c_str()) : nullptr;
    }
    // A menu's choice reaches the panel without the keys held, so Shift is read from the keyboard as well.
    const bool single = event.shift || (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    recordUndoStep();
    editing_ = true;
    const double remembered = manager->currentFrame();
    int first = 0, last = track->segmentCount() - 1;
    if (single) manager->selectedRun(row, &first, &last);
    Matrix4 carry;
    AnimTrackSegment* before = track->segment(first - 1);
    auto* previousParent = before != nullptr ? dynamic_cast<DAGNode*>(before->parentNode()) : nullptr;
    if (previousParent != nullptr) {
        manager->setCurrentTime(before->frameEnd(), true);
        carry = carryMatrix(previousParent, before->parentMatrix());
    }
    const NameRef parentRef =
        chosen != nullptr && scene != nullptr ? NameRef(&scene->nameTable(), chosen->name(), chosen) : NameRef();
    for (int i = first; i <= last; ++i) {
        AnimTrackSegment* segment = track->segment(i);
        if (segment == nullptr) continue;
        manager->setCurrentTime(track->segment(first)->frameStart(), true);
        auto* parentNode = dynamic_cast<DAGNode*>(chosen);
        const Matrix4 matrix = parentNode != nullptr ? parentNode->worldMatrix() * carry : Matrix4();
        segment->setParentNode(chosen != nullptr ? &parentRef : nullptr, matrix, !single);
        segmentChanged(track, row, i);
    }
    editing_ = false;
    AnimTrackSegment* shownSegment = track->segment(first);
    if (shownSegment != nullptr) {
        if (shownSegment->isTransition())
            loadTransition(*shownSegment);
        else
            loadPose(*shownSegment);
    }
    manager->setCurrentTime(remembered, true);
    if (host_ != nullptr) host_->refreshPreview();
}

std::string VellAnimControlPanel::parentMenuTitle(bool transitionMenu) const {
    const ovMenu* menu = transitionMenu ? transitionParentMenu_ : poseParentMenu_;
    return menu != nullptr ? menu->shownText() : "";
}

std::vector<std::string> VellAnimControlPanel::parentMenuItems(bool transitionMenu) const {
    std::vector<std::string> items;
    const ovMenu* menu = transitionMenu ? transitionParentMenu_ : poseParentMenu_;
    if (menu == nullptr) return items;
    for (int i = 0; i < menu->itemCount(); ++i)
        if (menu->itemNumber(i) != ovMenu::kSeparatorNumber) items.push_back(menu->itemText(i));
    return items;
}

int VellAnimControlPanel::parentMenuItem(bool transitionMenu) const {
    const ovMenu* menu = transitionMenu ? transitionParentMenu_ : poseParentMenu_;
    return menu != nullptr ? menu->currentId() : -1;
}
