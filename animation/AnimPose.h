#pragma once

#include "animation/AnimPathAction.h"
#include "animation/AnimPoseSettings.h"
#include "animation/AnimTrackSegment.h"
#include "animation/AnimVis.h"
#include "foundation/Bounds3.h"
#include "foundation/Vector3.h"

// A held pose: for its span of frames the track's elements stay in an arrangement of their own (spread by the
// distribution settings), moved by the pose action, faded by the visibility fade and, on a warp track, carrying
// the warp's settings for that span. A track of poses evaluates at any frame through prepareAtTime.
//
// Evaluation (AnimPoseEvaluation.cpp): `evaluate` re-arranges the elements once after each change (back to their
// starts, shuffle, distribution) and stores the arranged placement as each element's sample 0; `prepareAtTime`
// then places every element at a frame from that sample, with the action, the fade and the user's tweak.
class AnimPose : public AnimTrackSegment {
public:
    // What copyFrom's kinds 1 and 3 mean: groups unnamed and caches by plain assignment in the same scene.
    static bool copiesByAssignment(int kind) { return kind == 1 || kind == 3; }

    AnimPose(SceneX* scene, AnimTrack* track);
    ~AnimPose() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();
    const char* className() const override;
    bool isTransition() const override { return false; }

    // ---- evaluation ----
    // Re-arranges the elements when the pose is marked modified and holds at least one frame; clears the mark.
    int evaluate(const DynArray<AnimTrackSegment*>& segments, int index, int flag = 1) override;
    // Places every element at the frame (nothing for a pose without frames). With useStart the elements stand at
    // their starts (and take their tweaks only with keepTweak).
    void prepareAtTime(double frame, bool useStart, bool keepTweak) override;
    // Records the scene's placements of the objects (or the given transforms, one per object) into the pose: as
    // starts, or with asTweak as tweaks on top of the pose's own placement. Returns 0.
    int evaluateObjects(double frame, DynArray<SceneMember*>* objects, DynArray<Transform>* transforms,
                        bool asTweak) override;
    // One element at a frame, written into out; with fade the element's opacity follows the visibility fade.
    void placeElement(Transform& out, double frame, AnimElementCache& cache, int index, bool useStart, bool keepTweak,
                      bool fade);
    // The segment progress at a frame: 0 for a pose without frames, else (frame - start) / (duration - 1) held
    // in [0, 1] (a one-frame pose gives 1).
    double progressAt(double frame) const;
    // Arranges the members' node transforms by the settings (PoseDistribution.cpp) and sets the pose centre.
    void distribute(const DynArray<SceneMember*>& members);

    // ---- copies ----
    int copyFrom(int kind, const AnimTrackSegment& source) override;
    int copySettingsFrom(const AnimTrackSegment& source) override;
    // Description, states, centre and box, the three blocks, parent and warp of another pose.
    void copyParametersFrom(const AnimPose& source);
    // The same with every seed and the distribution kept as the source has them: a track copied into an undo step
    // and back must come back as it was.
    void copyParametersExactly(const AnimPose& source);

    // ---- warp ----
    WarpInstance* warpInstance() override { return warp_; }
    // The pose's warp becomes a copy of the given one (made when the pose has none).
    WarpInstance* setWarpInstance(const WarpInstance& warp) override;
    // The track's warp kind (unless keepKind) and its computed extents; the amounts stay the pose's own.
    void adoptWarpSettings(const WarpInstance& warp, bool keepKind);

    // ---- parameter blocks ----
    // The fade, the settings and the warp back to their defaults.
    void resetToDefaults();
    void assignPathAction(const AnimPathAction& action);
    void assignVis(const AnimVis& vis);
    // With the settings' copy rule: a zero seed takes the pose's clock.
    void assignSettings(const AnimPoseSettings& settings);
    // A pose the user adds draws its shuffle and random-offset seeds here, once: from then on it arranges the
    // same way on every run and its file keeps the seeds. Seeds already set stay; a read pose never comes here.
    void drawSeeds();

    // ---- placements stored into the caches ----
    void storeElementPlacement(SceneMember* object, const Transform& transform, bool asStart, bool recentreGroup,
                               bool asTweak, bool clearTweak);
    // Every element's node at the identity; every object cache's start the identity pivoting at the centre of
    // its object's hierarchy.
    void resetElementsToIdentity();
    // A text glyph's start moves into its tweak and the start becomes the identity.
    void moveGlyphStartsToTweaks();
    // The elements' current placements become their starts; the fade, settings and warp are reset.
    void captureStarts();
    // As captureStarts, each start also becoming the element's only sample, without camera states.
    void captureStartsAsSamples();

    // ---- fields ----
    const AnimPoseSettings& settings() const { return settings_; }
    AnimPoseSettings& settings() { return settings_; }
    const AnimPathAction& action() const { return action_; }
    AnimPathAction& action() { return action_; }
    const AnimVis& vis() const { return vis_; }
    AnimVis& vis() { return vis_; }
    const Vector3& startCenter() const { return startCenter_; }
    void setStartCenter(const Vector3& centre) { startCenter_ = centre; }
    const Bounds3& startBounds() const { return startBounds_; }
    void setStartBounds(const Bounds3& box) { startBounds_ = box; }
    // The common centre of the last distribution (also the action's common centre); never written.
    const Vector3& poseCenter() const { return poseCenter_; }
    void setPoseCenter(const Vector3& centre);

    // Where zero seeds of copied settings take their fresh value; the system's millisecond count unless a test
    // or a repeatable render hands in a clock of its own.
    void setTickClock(AnimPathAction::TickClock clock) { tickClock_ = clock; }
    AnimPathAction::TickClock tickClock() const { return tickClock_; }

private:
    struct Evaluation;
    void shuffleOrder(DynArray<int>& order) const;
    void captureStartsFromNodes(bool asSamples);
    WarpInstance& ensureWarp();

    Vector3 startCenter_;
    Bounds3 startBounds_;
    AnimPoseSettings settings_;
    AnimPathAction action_;
    AnimVis vis_;
    Vector3 poseCenter_;
    WarpInstance* warp_ = nullptr;
    AnimPathAction::TickClock tickClock_ = AnimPathAction::systemTickCount;
};
