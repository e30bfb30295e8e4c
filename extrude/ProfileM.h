#pragma once

#include "extrude/Profile.h"
#include "foundation/DynArray.h"
#include "foundation/FilePath.h"
#include "foundation/NameRef.h"
#include "foundation/SeededRandom.h"
#include "scene/SwitchPort.h"

class ProfileI;

// A profile that changes over time: an ordered list of member profiles of which it forwards to one, chosen
// from its scene's sequence clock by a cycle option. Its ports are switch ports re-pointed at the current
// member's ports whenever the clock moves.
class ProfileM : public Profile {
public:
    enum CycleOption : int {
        kPlayOnce = 1,
        kPlayThenHold,
        kLoop,
        kPingPong,
        kRandomize,
        kReversePlayOnce,
        kReversePlayThenHold,
        kReverseLoop
    };
    static const char* cycleOptionText(int option);
    // The option of a text; any other text gives LOOP.
    static int parseCycleOption(const char* text);

    ProfileM(SceneX* scene, const char* name);
    ProfileM(SceneX* scene, const char* name, ProfileM* source);
    ProfileM(SceneX* target, ProfileM* source, int mode);
    ~ProfileM() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ProfileM"; }

    int profileSerial() override;
    void refreshInputProfile() override;
    InputProfile2* inputProfile() override;
    ProfileGeometry* flattenedProfile(const FlattenRequest& request, int* serial) override;
    ProfileGeometry* flattenedTrackProfile(const TrackFlattenRequest& request, int* serial) override;
    using Profile::flattenedProfile;
    Bounds2 bounds2D() override;
    void markUsed() override;
    void linkPorts() override;

    int startFrame() const { return startFrame_; }
    // -1 (refused) outside the clock's frames, else 0.
    int setStartFrame(int frame);
    int changeCounter() const { return changeCounter_; }
    // Stores the counter (at least 1); under RANDOMIZE the random order is built again.
    void setChangeCounter(int n);
    int cycleOption() const { return cycleOption_; }
    void setCycleOption(int option) { cycleOption_ = option; }
    int randomSeed() const { return randomSeed_; }
    void setRandomSeed(int seed);
    int showBeforeStart() const { return showBeforeStart_; }
    void setShowBeforeStart(int value) { showBeforeStart_ = value; }

    int memberCount() const { return members_.count(); }
    const char* memberName(int index) const { return members_[index].name(); }
    // A member that holds this sequence, directly or through other sequences, is refused (-1, the reason in
    // the last-error text): sequences showing each other would never come to an outline. 0 otherwise, also for
    // a name that names nothing yet.
    int appendMember(Profile* profile);
    int appendMemberName(const char* name);
    void clearMembers();

    // The member shown at the clock's current frame: an index into the list, or -1 for none.
    int currentMemberIndex();
    // The member at the current index (refreshed when the choice changed), or null.
    Profile* currentMember();
    const FilePath* currentFilePath();
    void setCurrentFilePath(const char* path);

    void assignCopyingMembers(ProfileM& source);
    void assignSharingMembers(ProfileM& source);

private:
    // Whether the profile is this sequence or a sequence whose members lead back to it.
    bool leadsBack(Profile* profile);
    // Drops the members that lead back to this sequence (a ring closed by names resolved after reading, or by
    // a rename), with a warning in the last-error text, so that no ring is shown or saved.
    void breakRings();

    void ensureRandomSequence(int frame);
    // The entry of the random order that the frame shows.
    int randomChangeAt(int frame) const;
    int drawMember(int n);
    int randomEntry(int frame);
    void assignMembers(ProfileM& source, bool copying);
    void copyParameters(const ProfileM& source);
    SwitchPort* switchPort(const char* name);

    DynArray<NameRef> members_;
    int startFrame_ = 0;
    int changeCounter_ = 1;
    int cycleOption_ = kLoop;
    int randomSeed_ = 1;
    int showBeforeStart_ = 1;
    DynArray<int> randomSequence_;
    // The member count the random order was built for and the generator chain it continues.
    int randomMemberCount_ = 0;
    SeededRandomChain randomChain_;
    int lastIndex_ = -1;
    SwitchPort* ports_[7];
};
