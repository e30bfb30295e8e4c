// The Object Controls panel's four flag panes: the cloth's size, mesh, locks and alignment with the Quick Size
// menu; the pole and its caps; the cloth's physical constants with their presets; the pre-roll, slow motion,
// wind variation and forces. Every change takes the flag's members off the tracks, rebuilds the flag and lists
// its members on its track again, so a member the rebuild replaced is never left out of its track.
#include "panels/objects/VellObjectPanel.h"

#include "effects/FlagCluster.h"
#include "effects/FlagUnit.h"
#include "effects/FlagUnitPresets.h"
#include "panels/objects/VellObjectPanelHost.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMakeControls.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovTwirlyPane.h"

#include <cmath>
#include <initializer_list>

namespace {

// The order of these ids carries meaning. applyFlagCommand accepts the span from kWidth to
// kSelfCollision, takes kShowPole to kBottomCapScale as pole changes and kPreRoll onward as
// environment changes, and buildFlagPages counts the nudge ids up from kNudgeX. A new id has to go
// into the run it belongs to.
enum FlagControl : int {
    kWidth = 601,
    kHeight = 602,
    kMeshDirection = 603,
    kHorizontalMesh = 604,
    kVerticalMesh = 605,
    kQuickSize = 606,
    kLockEdges = 607,
    kLockPoints = 608,
    kNudgeX = 609,
    kNudgeY = 610,
    kNudgeZ = 611,
    kShowPole = 612,
    kPoleLength = 613,
    kPoleRadius = 614,
    kPivotOffset = 615,
    kShowCaps = 616,
    kTopCapStyle = 617,
    kTopCapScale = 618,
    kBottomCapStyle = 619,
    kBottomCapScale = 620,
    kClothPresets = 621,
    kStretch = 622,
    kBend = 623,
    kShear = 624,
    kWeight = 625,
    kConform = 626,
    kAirFriction = 627,
    kPreRoll = 628,
    kSlowMotion = 629,
    kWindVariation = 630,
    kRelativeForces = 631,
    kSelfCollision = 632,
};

// Which parts of the flag a change asks to be made again.
constexpr uint32_t kClothChange = FlagCluster::kNewSimulation;
constexpr uint32_t kPoleChange = FlagCluster::kNewMembers;
constexpr uint32_t kPlacementChange = FlagCluster::kSimulate;

constexpr int kMenuWidth = 135;
constexpr int kRightColumn = 172;
// Scales and slow motion are stored as factors and shown as percentages: 200 in a cap scale slider
// is stored as 2.
constexpr double kPercent = 100.0;
constexpr const char* kQuickSizeTitle = "Quick Size";
constexpr const char* kClothPresetsTitle = "Cloth Presets";

// Items get consecutive ids from firstId, so the order of the names must match the values the unit
// stores. Right and Left counted from 1 become 1 and 2, and the picked id is written into MeshType
// as it is.
void addItems(ovMenu* menu, std::initializer_list<const char*> names, int firstId) {
    int id = firstId;
    for (const char* name : names) menu->addItem(name, id++);
}

ovMenu* addCapStyleMenu(ovTwirlyPane* pane, int y, int id, int shown) {
    ovMenu* menu = pane->addMenu(kRightColumn, y, id, kMenuWidth);
    addItems(menu, {"None", "Ball", "Cube"}, FlagUnit::kCapNone);
    menu->selectItem(shown);
    return menu;
}

// A null control, or one that is not a menu, fails the cast and is passed over, so callers can
// hand in the result of findPageControl unchecked.
void selectMenuItem(ovControl* control, int id) {
    if (auto* menu = dynamic_cast<ovMenu*>(control)) menu->selectItem(id);
}

// The members the flag has now: its cloth surface, poles and caps.
DynArray<SceneMember*> membersOf(FlagCluster* flag) {
    DynArray<SceneMember*> members;
    if (Object* surface = flag->flagObject()) members.append(surface);
    // Poles and caps are numbered from 1 up to and including the count. A number without an object
    // is skipped, so the list holds no null.
    for (int i = 1; i <= FlagCluster::kPoleCount; ++i)
        if (Object* pole = flag->poleObject(i)) members.append(pole);
    for (int i = 1; i <= FlagCluster::kCapCount; ++i)
        if (Object* cap = flag->capObject(i)) members.append(cap);
    return members;
}

// The flag's members are off the tracks for as long as this lives; they are listed again however the change
// ends, an exception included.
class MembersOffTracks {
public:
    // The list is taken before the change because the rebuild may replace these objects. The host
    // and the flag must outlive this object, since the destructor uses them again.
    MembersOffTracks(VellObjectPanelHost& host, FlagCluster* flag) : host_(host), flag_(flag) {
        host_.takeMembersOffTracks(flag_, membersOf(flag_));
    }
    // membersOf is asked afresh, so the track receives the members that exist after the rebuild;
    // the constructor's list could name replaced ones.
    ~MembersOffTracks() { host_.relistMembers(flag_, membersOf(flag_)); }
    // A copy would run the destructor a second time and list the members twice.
    MembersOffTracks(const MembersOffTracks&) = delete;
    MembersOffTracks& operator=(const MembersOffTracks&) = delete;

private:
    VellObjectPanelHost& host_;
    FlagCluster* flag_;
};

} // namespace

// The Info pane has to come first in the list, because refreshOpenTransformFields looks at the
// first pane of a page. The values given to the controls here are starting values, which
// refreshFlagPanes replaces with the flag's own.
void VellObjectPanel::buildFlagPages(int list) {
    InfoPaneOptions info;
    info.smoothness = info.hardShading = true;
    info.smoothnessTitle = "Flagpole Smoothness";
    buildInfoPanes(list, info);

    ovTwirlyPane* settings = addPane(list, 223, "Flag Settings", true);
    addTabStop(settings->addSlider(5, 10, kWidth, "Width", {1, 200, 64, 0}));
    addTabStop(settings->addSlider(5, 48, kHeight, "Height", {1, 200, 48, 0}));
    settings->addCaption(12, 90, "Meshing Direction");
    addItems(settings->addMenu(12, 109, kMeshDirection, kMenuWidth), {"Right", "Left"}, 1);
    addTabStop(settings->addSlider(5, 133, kHorizontalMesh, "Horiz Mesh Count", {2, 50, 21, 0}));
    addTabStop(settings->addSlider(5, 166, kVerticalMesh, "Vert Mesh Count", {2, 50, 21, 0}));
    settings->addVerticalDivider(160, 5, 198);
    settings->addFill(167, 10, 145, 28);
    ovMenu* quickSize = settings->addMenu(kRightColumn, 16, kQuickSize, kMenuWidth);
    addItems(quickSize, {"Small", "Medium", "Large", "Huge"}, kQuickSmall);
    // This menu works as a command, not as a setting: no item is selected from the flag's values,
    // and the title is set again after each pick. The presets menu does the same.
    quickSize->setTitle(kQuickSizeTitle, false, false);
    settings->addCaption(kRightColumn, 45, "Lock Edges");
    ovMenu* edges = settings->addMenu(kRightColumn, 60, kLockEdges, kMenuWidth);
    addItems(edges, {"Left", "Right", "Top", "Bottom", "Left And Right", "Top And Bottom", "All Sides"},
             FlagUnit::kLockLeft);
    settings->addCaption(kRightColumn, 84, "Lock Points");
    ovMenu* points = settings->addMenu(kRightColumn, 99, kLockPoints, kMenuWidth);
    // Both lock menus hand their item id straight to the unit, so a name inserted in the middle
    // would shift the meaning of those after it.
    addItems(
        points,
        {"None", "All Edge Points", "Corners Only", "Corners And One Center", "Corners And Two Centers", "Two Centers"},
        FlagUnit::kPointsNone);
    settings->addCaption(kRightColumn, 126, "Flag Alignment");
    const char* nudges[] = {"Nudge X", "Nudge Y", "Nudge Z"};
    for (int axis = 0; axis < 3; ++axis)
        addTabStop(settings->addCapEd(230, 141 + 20 * axis, 40, kNudgeX + axis, nudges[axis], 0, 1, 10));

    ovTwirlyPane* pole = addPane(list, 202, "Flag Pole", true);
    pole->addCheckbox(12, 5, kShowPole, "Show Flag Pole", true);
    addTabStop(pole->addSlider(5, 30, kPoleLength, "Pole Length", {0, 500, 100, 0}));
    addTabStop(pole->addSlider(5, 89, kPoleRadius, "Pole Radius", {0, 10, 5, 1}));
    addTabStop(pole->addSlider(5, 148, kPivotOffset, "Pivot Offset", {-500, 500, 50, 0}));
    pole->addVerticalDivider(160, 5, 176);
    pole->addCheckbox(kRightColumn, 5, kShowCaps, "Show End Caps", true);
    pole->addCaption(kRightColumn, 26, "Top Cap And Style");
    addCapStyleMenu(pole, 46, kTopCapStyle, FlagUnit::kCapBall);
    addTabStop(pole->addSlider(kRightColumn, 70, kTopCapScale, "Cap Scale", {0, 500, 200, 0}));
    pole->addCaption(kRightColumn, 104, "Bottom Cap And Style");
    addCapStyleMenu(pole, 124, kBottomCapStyle, FlagUnit::kCapNone);
    addTabStop(pole->addSlider(kRightColumn, 148, kBottomCapScale, "Cap Scale", {0, 500, 200, 0}));

    ovTwirlyPane* cloth = addPane(list, 117, "Cloth Settings", true);
    ovMenu* presets = cloth->addMenu(10, 10, kClothPresets, kMenuWidth);
    addItems(presets, {"Stiff Flag", "Loose Flag", "Limp Flag", "Rubbery Flag"}, kStiffFlag);
    presets->setTitle(kClothPresetsTitle, false, false);
    struct ClothField {
        int x, y, id;
        const char* label;
        double value, step, largeStep, maximum;
    };
    // Two columns of three rows, with the upper limit as the last number of each entry. Weight
    // differs from the rest: it stops at 5, where the others reach 100.
    const ClothField fields[] = {
        {87, 36, kStretch, "Cloth Stretch", 1, 0.1, 1, 100}, {87, 56, kBend, "Cloth Bend", 1, 1, 10, 100},
        {87, 76, kShear, "Cloth Shear", 1, 1, 10, 100},      {249, 36, kWeight, "Cloth Weight", 1, 0.1, 0.2, 5},
        {249, 56, kConform, "Cloth Conform", 7, 1, 10, 100}, {249, 76, kAirFriction, "Air Friction", 5, 1, 10, 100},
    };
    for (const ClothField& field : fields) {
        ovCapEd* pair =
            cloth->addCapEd(field.x, field.y, 70, field.id, field.label, field.value, field.step, field.largeStep);
        pair->setRange(0, field.maximum);
        addTabStop(pair);
    }

    ovTwirlyPane* environment = addPane(list, 104, "Environmental Settings", true);
    addTabStop(environment->addSlider(5, 10, kPreRoll, "Pre-Roll (seconds)", {0, 10, 4, 1}));
    addTabStop(environment->addSlider(5, 51, kSlowMotion, "Slow-Motion", {1, 200, 100, 0}));
    environment->addVerticalDivider(160, 5, 74);
    addTabStop(environment->addSlider(165, 10, kWindVariation, "Wind Variation", {-10, 10, 0, 0}));
    environment->addCheckbox(kRightColumn, 44, kRelativeForces, "Use Relative Forces", false);
    environment->addCheckbox(kRightColumn, 64, kSelfCollision, "Prevent Self-Collision", false);
}

// Converts in the opposite direction to applyFlagCommand, factors to percentages and stored values
// to selected items, so the two must be changed together.
void VellObjectPanel::refreshFlagPanes(FlagCluster* flag) {
    const FlagUnit& unit = flag->unit();
    setFieldNumber(kWidth, std::trunc(unit.Width));
    setFieldNumber(kHeight, std::trunc(unit.Height));
    selectMenuItem(findPageControl(kMeshDirection), unit.MeshType);
    setFieldNumber(kHorizontalMesh, unit.Nu);
    setFieldNumber(kVerticalMesh, unit.Nv);
    selectMenuItem(findPageControl(kLockEdges), unit.LockEdge);
    selectMenuItem(findPageControl(kLockPoints), unit.LockPoints);
    setFieldNumber(kNudgeX, unit.FlagNudge.x);
    setFieldNumber(kNudgeY, unit.FlagNudge.y);
    setFieldNumber(kNudgeZ, unit.FlagNudge.z);
    setCheckState(kShowPole, unit.ShowFlagpole);
    setFieldNumber(kPoleLength, unit.FlagpoleLength);
    setFieldNumber(kPoleRadius, unit.FlagpoleRadius);
    // The panel edits the offset along Y alone; applyFlagCommand writes zero into X and Z.
    setFieldNumber(kPivotOffset, unit.pivotOffset.y);
    setCheckState(kShowCaps, unit.ShowFlagpoleCap);
    selectMenuItem(findPageControl(kTopCapStyle), unit.FlagpoleTopCapStyle);
    setFieldNumber(kTopCapScale, unit.FlagpoleTopCapScale * kPercent);
    selectMenuItem(findPageControl(kBottomCapStyle), unit.FlagpoleBottomCapStyle);
    setFieldNumber(kBottomCapScale, unit.FlagpoleBottomCapScale * kPercent);
    refreshClothFields(unit);
    setFieldNumber(kPreRoll, unit.PreRollTime);
    setFieldNumber(kSlowMotion, unit.SloMo * kPercent);
    setFieldNumber(kWindVariation, unit.WindVariation);
    setCheckState(kRelativeForces, unit.UseLocalForces);
    // A mode other than kCollisionNone shows as a checked box, while checking the box stores
    // kCollisionFast.
    setCheckState(kSelfCollision, unit.SelfCollision != FlagUnit::kCollisionNone);
    for (int id : {kQuickSize, kClothPresets})
        if (auto* menu = dynamic_cast<ovMenu*>(findPageControl(id)))
            menu->setTitle(id == kQuickSize ? kQuickSizeTitle : kClothPresetsTitle, false, false);
}

// Serves the full refresh and the moment after a preset is picked. Cloth Weight shows Mass, and
// Cloth Conform shows AccuracySteps.
void VellObjectPanel::refreshClothFields(const FlagUnit& unit) {
    setFieldNumber(kStretch, unit.Stretch);
    setFieldNumber(kBend, unit.Bend);
    setFieldNumber(kShear, unit.Shear);
    setFieldNumber(kWeight, unit.Mass);
    setFieldNumber(kConform, unit.AccuracySteps);
    setFieldNumber(kAirFriction, unit.AirFriction);
}

// Returns false, with the flag untouched, for an id outside the flag panes' range and true for the
// rest. The value goes into the unit first, then the changed parts are marked and the geometry is
// updated; controls and list rows follow once the members are back on the track.
bool VellObjectPanel::applyFlagCommand(const ovEvent& event, FlagCluster* flag) {
    const int id = event.commandId;
    if (id < kWidth || id > kSelfCollision) return false;
    FlagUnit& unit = flag->unit();
    uint32_t changed = kClothChange;
    {
        // The block sets the lifetime of this guard: the members are relisted at its closing
        // brace, after updateGeometry and before the rows are refreshed below.
        const MembersOffTracks away(*host_, flag);
        const double value = fieldNumber(id);
        switch (id) {
        case kWidth: unit.Width = std::trunc(value); break;
        case kHeight: unit.Height = std::trunc(value); break;
        case kMeshDirection: unit.MeshType = event.value; break;
        case kHorizontalMesh: unit.Nu = static_cast<int32_t>(value); break;
        case kVerticalMesh: unit.Nv = static_cast<int32_t>(value); break;
        case kQuickSize:
            applyQuickSize(unit, event.value);
            // A quick size reaches beyond the cloth, to the pole radius, nudge and pivot offset
            // that showQuickSize reloads, so all three marks are set.
            changed = kClothChange | kPoleChange | kPlacementChange;
            break;
        case kLockEdges:
        case kLockPoints:
            (id == kLockEdges ? unit.LockEdge : unit.LockPoints) = event.value;
            changed = kClothChange | kPoleChange;
            break;
        case kNudgeX:
        case kNudgeY:
        case kNudgeZ:
            (id == kNudgeX ? unit.FlagNudge.x : id == kNudgeY ? unit.FlagNudge.y : unit.FlagNudge.z) = value;
            changed = kClothChange | kPlacementChange;
            break;
        case kShowPole: unit.ShowFlagpole = checkState(id); break;
        case kPoleLength: unit.FlagpoleLength = value; break;
        case kPoleRadius: unit.FlagpoleRadius = value; break;
        case kPivotOffset: unit.pivotOffset = Vector3(0, value, 0); break;
        case kShowCaps: unit.ShowFlagpoleCap = checkState(id); break;
        case kTopCapStyle: unit.FlagpoleTopCapStyle = event.value; break;
        case kBottomCapStyle: unit.FlagpoleBottomCapStyle = event.value; break;
        case kTopCapScale: unit.FlagpoleTopCapScale = value / kPercent; break;
        case kBottomCapScale: unit.FlagpoleBottomCapScale = value / kPercent; break;
        case kClothPresets: applyClothPreset(unit, event.value); break;
        case kStretch: unit.Stretch = value; break;
        case kBend: unit.Bend = value; break;
        case kShear: unit.Shear = value; break;
        case kWeight: unit.Mass = value; break;
        case kConform: unit.AccuracySteps = static_cast<int32_t>(value); break;
        case kAirFriction: unit.AirFriction = value; break;
        case kPreRoll: setPreRoll(unit, value); break;
        case kSlowMotion: unit.SloMo = value / kPercent; break;
        case kWindVariation: unit.WindVariation = value; break;
        case kRelativeForces: unit.UseLocalForces = checkState(id); break;
        case kSelfCollision:
            unit.SelfCollision = checkState(id) ? FlagUnit::kCollisionFast : FlagUnit::kCollisionNone;
            break;
        default: break;
        }
        // Replaces the mark for ids 612 to 620: a cap scale edit arrives with kClothChange and
        // leaves with kPoleChange, so it asks for new members without a new cloth simulation.
        if (id >= kShowPole && id <= kBottomCapScale) changed = kPoleChange;
        // Ids from 628 up add the placement mark. The cloth ids 621 to 627 match neither test and
        // keep the kClothChange set at the top.
        if (id >= kPreRoll) changed = kClothChange | kPlacementChange;
        // The marks are set before the update so that it finds them, and both calls belong inside
        // the block, while the members are off the tracks.
        flag->markChanged(changed);
        flag->updateGeometry(0);
    }
    // One pick can set several values, so the fields that depend on it are reloaded from the unit.
    if (id == kQuickSize) showQuickSize(unit);
    if (id == kClothPresets) refreshClothFields(unit);
    for (int menuId : {kQuickSize, kClothPresets})
        if (auto* menu = dynamic_cast<ovMenu*>(findPageControl(menuId)); menu != nullptr && menuId == id)
            menu->setTitle(id == kQuickSize ? kQuickSizeTitle : kClothPresetsTitle, false, false);
    // Has to follow the block: rows built before the members were relisted could still show
    // replaced ones.
    host_->refreshRowsOfMembers(flag);
    return true;
}

// Reloads just the fields a quick size concerns. If applyQuickSize comes to set another value, its
// field has to be added here, or the panel keeps showing the old number.
void VellObjectPanel::showQuickSize(const FlagUnit& unit) {
    setFieldNumber(kWidth, std::trunc(unit.Width));
    setFieldNumber(kHeight, std::trunc(unit.Height));
    setFieldNumber(kPoleRadius, unit.FlagpoleRadius);
    setFieldNumber(kNudgeX, unit.FlagNudge.x);
    setFieldNumber(kNudgeY, unit.FlagNudge.y);
    setFieldNumber(kNudgeZ, unit.FlagNudge.z);
    setFieldNumber(kPivotOffset, unit.pivotOffset.y);
}
