#pragma once

#include "extrude/ProfileGeometry.h"
#include "extrude/ProfileProperty.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "scene/MaterialStack.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"
#include "scene/SceneMember.h"
#include "scene/Settings.h"

#include <cstdint>

class Profile;

// How an extruded object turns its face outline into a solid: the kind of extrusion, the bevel cross-sections
// of outer contours (perim) and holes as profile links with their material intervals, the depth, the parts
// built, the material stacks of the parts, the mitre method and the lathe settings. Several objects share a
// style by name; the style publishes the flattened outlines of its two cross-sections as ports.
class ObjectXStyle : public SceneMember {
public:
    enum Kind : int { kBevelled = 0, kNoodle = 1, kLong = 2 };
    enum Part : int { kFrontPart = 1, kBackPart = 2, kPerimPart = 4, kHolePart = 8 };
    // The part slots the editors use: 0 to 5.
    static constexpr int kPartSlots = 6;

    class FlattenedProfileSettings;
    class FlattenedProfilePort;

    ObjectXStyle(SceneX* scene, const char* name, int parts);
    ObjectXStyle(SceneX* scene, const char* name, ObjectXStyle* other);
    ObjectXStyle(SceneX* target, ObjectXStyle* other, int mode);
    ~ObjectXStyle() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ObjectXStyle"; }
    int memberKind() const override { return kMemberObjectStyle; }
    bool isEquivalentTo(SceneMember* other) override;
    void markUsed() override;
    void linkPorts() override;
    void pushSettings() override;

    void copyFrom(ObjectXStyle& other);
    void copyFromKeepingExisting(ObjectXStyle& other);

    // Profiles and intervals.
    Profile* perimProfile();
    Profile* holeProfile();
    const char* perimName() const { return perim_.isEmpty() ? "" : perim_.name(); }
    const char* holeName() const { return hole_.isEmpty() ? "" : hole_.name(); }
    int setPerimProfileByName(const char* name);
    int setHoleProfileByName(const char* name);
    void setTrackProfile(bool on);
    void setTrackProperties(bool on);
    void setTrackXScale(bool on);
    bool trackProfile() const { return trackProfile_ != 0; }
    bool trackProperties() const { return trackProperties_ != 0; }
    bool trackXScale() const { return trackXScale_ != 0; }
    ProfileProperty& perimProperties() { return perimProperties_; }
    ProfileProperty& holeProperties() { return holeProperties_; }
    ProfileProperty::ShapeIntervals* perimPropertyAt(int shape);
    ProfileProperty::ShapeIntervals* holePropertyAt(int shape);
    void extendPerimProperties();
    void extendHoleProperties();
    int setPerimIntervals(int shape, const DynArray<MtlInterval>& intervals);
    int setHoleIntervals(int shape, const DynArray<MtlInterval>& intervals);

    // Values.
    int kind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }
    bool isLongExtrusion() const { return kind_ == kLong; }
    bool isBevelledExtrusion() const { return kind_ == kBevelled; }
    bool isNoodle() const { return kind_ == kNoodle; }
    static const char* kindName(int kind);
    static int kindFromName(const char* text);
    int parts() const { return parts_; }
    void setPart(bool on, int bit);
    int mitreMethod() const { return mitreMethod_; }
    void setMitreMethod(int method);
    double frontFaceOffset() const { return frontFaceOffset_; }
    void setFrontFaceOffset(double x);
    double spikeAngle() const { return spikeAngle_; }
    void setSpikeAngle(double x);
    double pullBackDistance() const { return pullBackDistance_; }
    void setPullBackDistance(double x);
    double depth() const { return depth_; }
    void setDepth(double x);
    double perimXScale() const { return perimXScale_; }
    void setPerimXScale(double x);
    double holeXScale() const { return holeXScale_; }
    void setHoleXScale(double x);
    int frontMtlidx() const { return frontMtlidx_; }
    void setFrontMtlidx(int i);
    int backMtlidx() const { return backMtlidx_; }
    void setBackMtlidx(int i);
    int backEndCap() const { return backEndCap_; }
    void setBackEndCap(int code);
    double backEndCapSize() const { return backEndCapSize_; }
    void setBackEndCapSize(double x);
    double backEndCapParam() const { return backEndCapParam_; }
    void setBackEndCapParam(double x);
    int frontEndCap() const { return frontEndCap_; }
    void setFrontEndCap(int code);
    double frontEndCapSize() const { return frontEndCapSize_; }
    void setFrontEndCapSize(double x);
    double frontEndCapParam() const { return frontEndCapParam_; }
    void setFrontEndCapParam(double x);
    int buildAxis() const { return buildAxis_; }
    void setBuildAxis(int axis);
    double buildAngleStart() const { return buildAngleStart_; }
    void setBuildAngleStart(double x);
    double buildAngleEnd() const { return buildAngleEnd_; }
    void setBuildAngleEnd(double x);
    // The change serials the profile editors bump: 0 for the end-face materials, 1 for the material splits; -1
    // until first bumped. Bumping answers the index.
    int changeSerial(int index) const { return index == 0 || index == 1 ? changeSerials_[index] : -1; }
    int bumpSerial(int index) {
        if (index == 0 || index == 1)
            changeSerials_[index] = changeSerials_[index] == -1 ? 1 : changeSerials_[index] + 1;
        return index;
    }
    // Called by the profile view's editing state when it attaches to the style; nothing to do.
    void attachEditingView(double, double) {}
    void resetToDefaults();

    // Materials: side true is the front, false the back.
    DynArray<MaterialStack>& materialStacks(bool front) { return front ? frontStacks_ : backStacks_; }
    DynArray<MaterialStack>& interpolationStacks(bool front) { return front ? frontInterp_ : backInterp_; }
    MaterialStack* ensureMaterialStack(int slot, bool front);
    MaterialStack* ensureInterpolationStack(int slot, bool front);
    void setMaterialStack(int slot, const MaterialStack& stack, bool front);
    void setInterpolationStack(int slot, const MaterialStack& stack, bool front);
    void assignMaterialByName(int slot, const char* name, bool front);
    void resetMaterials();
    DynArray<NameRef> collectMaterials(bool front);
    void invalidateMaterialTextures(bool first);
    // Whether a material of the front or back stacks misses a picture file, and the files missing.
    bool hasMissingImages() const;
    void collectMissingImages(DynArray<AString>& list) const;
    bool sameSetting(int which, ObjectXStyle& other);

    // The flattened cross-sections at a tolerance and corner angle, from the first port that already holds
    // those settings (Preview, Render, Preview2D), else from the Preview port.
    ProfileGeometry* flattenedPerimeterFor(double tolerance, double cornerAngle);
    ProfileGeometry* flattenedHoleFor(double tolerance, double cornerAngle);

    // Scene text: which stack list the following "begin MaterialStack" blocks fill.
    enum StackList : int { kFrontMaterials = 0, kBackMaterials, kFrontInterpolation, kBackInterpolation };
    void setReadingList(int list) { readingList_ = list; }
    int readingList() const { return readingList_; }
    DynArray<MaterialStack>& stackList(int list);
    // The links as read from a file: a library profile's name with a ".n" or ".nn" suffix links the library
    // profile.
    const char* libraryName(const char* token, char (&out)[256]);

private:
    void constructPorts();
    void copyValues(const ObjectXStyle& other);
    void linkProfileLike(NameRef& link, const NameRef& source, ObjectXStyle& sourceStyle, int mode, bool keeping);
    void copyStacks(const ObjectXStyle& other, int materialMode, int interpolationMode);
    void restampPorts(bool perimeter);
    ProfileGeometry* flattenedFor(bool perimeter, double tolerance, double cornerAngle);

    int kind_ = kBevelled;
    NameRef perim_;
    NameRef hole_;
    int frontMtlidx_ = 0;
    int backMtlidx_ = 0;
    ProfileProperty perimProperties_;
    ProfileProperty holeProperties_;
    DynArray<MaterialStack> frontStacks_{0, 10};
    DynArray<MaterialStack> backStacks_{0, 10};
    DynArray<MaterialStack> frontInterp_{0, 10};
    DynArray<MaterialStack> backInterp_{0, 10};
    uint16_t parts_ = 15;
    int mitreMethod_ = 0;
    double spikeAngle_ = 0.0;
    double pullBackDistance_ = 0.1;
    double frontFaceOffset_ = 0.0;
    double perimXScale_ = 1.0;
    double holeXScale_ = 1.0;
    double depth_ = 8.0;
    uint8_t trackProfile_ = 1;
    uint8_t trackProperties_ = 1;
    uint8_t trackXScale_ = 1;
    int backEndCap_ = 2;
    double backEndCapSize_ = 50.0;
    double backEndCapParam_ = 0.0;
    int frontEndCap_ = 2;
    double frontEndCapSize_ = 50.0;
    double frontEndCapParam_ = 0.0;
    int buildAxis_ = 3;
    double buildAngleStart_ = 0.0;
    double buildAngleEnd_ = 360.0;
    // The six ports in one allocation: a title makes a style per letter.
    struct PortBlock;
    PortBlock* portBlock_ = nullptr;
    FlattenedProfilePort* ports_[6] = {};
    int readingList_ = kFrontMaterials;
    int changeSerials_[2] = {-1, -1};
};

// The parameters of a cross-section's flattening: the first five of a profile's flattening settings.
class ObjectXStyle::FlattenedProfileSettings : public Settings {
public:
    double tolerance = 1.5;
    double cornerAngle = 30.0;
    uint8_t applyPointModification = 1;
    uint8_t applyMirror = 0;
    uint8_t orientUpward = 1;

    bool differsFrom(const Settings& other) const override;
    Settings* clone() const override { return new FlattenedProfileSettings(*this); }
};

// One cross-section flattened into loops.
class ObjectXStyle::FlattenedProfilePort : public OutputPort {
public:
    FlattenedProfilePort(const char* name, ObjectXStyle* owner)
        : OutputPort(name, owner), style_(owner), input_("Profile", this) {}

    bool compute(Settings* settings) override;
    void* value() override { return &geometry_; }
    PortInput& input() { return input_; }
    void takeSerial() { takeNewSerial(); }

private:
    ObjectXStyle* style_;
    PortInput input_;
    ProfileGeometry geometry_;
};
