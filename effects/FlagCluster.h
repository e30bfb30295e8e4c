#pragma once

#include <cstdint>

#include "scene/ObjectC.h"

class FlagUnit;
struct FlagClusterLayout;
class VellFlagUnitManager;
class VellForcesManager;
class ovFlag;

// A waving flag: the cluster of type 1 ("Flag") that owns its settings (FlagUnit) and its cloth (ovFlag) and
// keeps up to nine ordinary members in its scene, named after it: the cloth surface "<name>|Flag" (a plane whose
// packed vertices are the cloth's particles), the poles "|Pole1".."|Pole4" and the caps "|Cap1".."|Cap4".
//
// Rebuilding re-creates the missing members and lays them out round the flag by its lock edge; when a new
// simulation is due it records, frame by frame over the scene's range, the wind and gravity of the scene's forces
// and the cluster's own animated placement, runs the cloth through its pre-roll, and goes back to the current
// time. Every rebuild then writes the particle positions of the current moment into the cloth surface's mesh.
// A time change only steps the cloth (from its checkpoints) and marks the surface for refresh.
//
// The scene's clock and flag services come from SceneX::services(); without a clock the cluster has no track
// and no frame range, without flag services it uses a manager of its own and the default forces.
class FlagCluster : public ObjectC {
public:
    // Change bits of the cluster, beside those of ObjectC.
    static constexpr uint32_t kMembersRebuild = 0x01;
    static constexpr uint32_t kGeometryHandedOver = 0x02;
    static constexpr uint32_t kSimulate = 0x20;
    static constexpr uint32_t kRefreshSurface = 0x400;
    static constexpr uint32_t kNewSimulation = 0x800;
    static constexpr uint32_t kNewMembers = 0x1000;
    // Material parts of the cluster: the cloth surface, the poles, the caps.
    static constexpr int kPartCloth = 0;
    static constexpr int kPartPoles = 1;
    static constexpr int kPartCaps = 2;
    static constexpr int kPoleCount = 4;
    static constexpr int kCapCount = 4;
    // A simulation position this close to a whole frame is that frame, whatever rounding the slow-motion
    // product left in it.
    static constexpr double kFrameTolerance = 1e-6;
    // The recording covers at most an hour at 30 frames a second of the scene's range.
    static constexpr int kMaxRecordedFrames = 30 * 60 * 60;

    FlagCluster(SceneX* scene, const char* name);
    // A cluster made after a template object; a flag template lends its settings too.
    FlagCluster(SceneX* scene, const char* name, Object* source);
    // The flag creation command's form: the settings (null for the defaults) are copied, their name included.
    FlagCluster(SceneX* scene, const char* name, const FlagUnit* settings);
    FlagCluster(SceneX* target, FlagCluster* source, int mode);
    ~FlagCluster() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ObjectC-FlagCluster"; }
    int memberMaterialPart(Object* member, int part) override;
    void assignMemberMaterial(Object* member, int part, const char* name, bool front) override;
    void setAnimationTime(double frame, bool animate) override;
    bool needsGeometryUpdate(int variant) override;
    void* updateGeometry(int variant) override;
    void markChanged(uint32_t bits) override;

    // The scene's per-class copy: settings, materials and smoothness of another flag; the cloth is made again.
    void copySettingsFrom(FlagCluster* other);

    FlagUnit& unit() { return *unit_; }
    ovFlag* cloth() { return cloth_; }
    double frameFraction() const { return frameFraction_; }

    // The member objects by suffix: "Flag", "Pole1".."Pole4", "Cap1".."Cap4" after the cluster's name and '|'.
    Object* flagObject();
    Object* poleObject(int index);
    Object* capObject(int index);

private:
    void initCluster();
    Object* memberBySuffix(const char* suffix);
    void rebuild(int variant);
    void deleteClothSurface();
    void deletePolesAndCaps();
    void ensureClothSurface(const FlagClusterLayout& layout, int32_t columns, int32_t rows);
    void ensurePoles(const FlagClusterLayout& layout);
    void ensureCaps(const FlagClusterLayout& layout);
    void collectMembers();
    void reorderAndBuildMembers(int variant);
    void simulate(const VellForcesManager& forces);
    void recordFrames(int first, int last, const VellForcesManager& forces);
    void handOverGeometry(int variant, const Transform& clusterPlacement);

    FlagUnit* unit_ = nullptr;
    ovFlag* cloth_ = nullptr;
    double frameFraction_ = 0;
};

// The primitives of the members: a pole of a pole type with radius r and length L, a cap of a cap style with
// size s; null for the codes that make nothing.
Object* createFlagPole(int32_t type, SceneX* scene, const char* name, double r, double L);
Object* createFlagCap(int32_t style, SceneX* scene, const char* name, double s);
