#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"
#include "foundation/Vector3.h"

class SceneX;
class Transform;
struct PathActionInputs;

// The extra motion a segment gives each of its elements on top of its own animation: a pitch, spin or twirl, a
// random tumble, a wander, following the motion path, facing the camera, or a title roll or crawl. Every pose and
// transition owns one; the editors change its fields and the evaluators (PathActionEvaluation.cpp) turn an
// element's transform by it.
class AnimPathAction : public CommandEnabler {
public:
    // The motions; files carry their names. The first group belongs to transitions, the second to poses.
    enum ActionType : int {
        None,
        Pitch,
        Spin,
        Twirl,
        FreeTumble,
        Follow2D,
        Follow3D,
        Follow3DTwirl,
        FaceCamera,
        PathWander,
        PathFreeWander,
        PathFreeWanderTumble,
        PathFreeWanderTumble2,
        PoseNone,
        PoseTitleRollUp,
        PoseTitleRollDown,
        PoseTitleCrawlRight,
        PoseTitleCrawlLeft,
        PosePitch,
        PoseSpin,
        PoseTwirl,
        PoseFreeTumble,
        PoseWander,
        PoseFreeWander,
        PoseFreeWanderTumble,
        PoseFreeWanderTumble2,
        kActionTypeCount
    };
    // Which face of the element leads along the path in the follow actions.
    enum FaceValue : int { Front, Back, Top, Bottom, Left, Right, kFaceValueCount };

    // Where copies from an action seeded 1 take a fresh seed: the system's millisecond tick count, or a clock a
    // test or a repeatable render hands in.
    using TickClock = uint32_t (*)();
    static uint32_t systemTickCount();

    AnimPathAction();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();

    // Every field back to its default except the common centre.
    void resetDefaults();
    // The other's settings (not the common centre); a seed of 0 keeps this action's own seed, and a seed of 1
    // becomes a fresh one from the clock.
    AnimPathAction& copyFrom(const AnimPathAction& other, TickClock clock = systemTickCount);
    // Equal settings (the common centre aside).
    bool sameSettings(const AnimPathAction& other) const;

    static const char* actionTypeName(int type);
    // The type of an exact (case-sensitive) name; None for any other text.
    static ActionType actionTypeCode(const char* name);
    static const char* faceValueName(int face);
    static FaceValue faceValueCode(const char* name);

    // The turn of an element along its path (Euler angles in degrees): the path frame's side, direction and up
    // axes as the rows of a rotation, led by the chosen face, with progress x twirl added about Z.
    Vector3 followRotation(const Transform& out, const Transform& pathFrame, const Vector3& direction,
                           const Vector3& up, double progress, double twirl) const;
    // The action applied to one element at one moment: segments of version 4 on use evaluate, older ones
    // evaluateLegacy. Pose mode is the absence of the per-element transition state (see PathActionInputs).
    void evaluate(PathActionInputs& in) const;
    void evaluateLegacy(PathActionInputs& in) const;

    double blendingRange = 0.25;
    ActionType actionType = None;
    int32_t randomSeed = 0;
    double startTime = 0.0;
    double endTime = 100.0;
    double amount1 = 0.0;
    double amount2 = 0.0;
    double amount3 = 0.0;
    double amount4 = 0.0;
    // Written by the owning segment before every evaluation that uses it; never stored or copied.
    Vector3 commonCenter;
    bool useCommonCenter = false;
    FaceValue faceValue = Front;
};
