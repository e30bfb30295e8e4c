#pragma once

#include "document/MemberCopying.h"
#include "document/VellStyle.h"

// The swatch kinds whose data is one member of the library scene (a light, a material, an object style): the
// name entry is bound to the member, and the swatch file holds a scene with exactly that member.
class VellMemberStyle : public VellStyle {
public:
    // What tells the three kinds apart.
    struct Traits {
        SwatchKind kind;
        const char* className;
        const char* defaultName;
        // The scene the member is written in.
        const char* fileSceneName;
        int memberKind;
    };

    // Empty (as a file is read): with a default name entry when the kind asks for one.
    VellMemberStyle(SceneX* scene, const Traits& traits, bool defaultNameEntry);
    // A copy of the source's member in the scene under the name (the default name when empty), given mode; throws
    // when the source has no member.
    // With MemberHandover::kMove the source, about to be destroyed, gives up its thumbnail and what its member
    // can hand over.
    VellMemberStyle(SceneX* scene, const Traits& traits, VellMemberStyle& source, const char* name, int mode,
                    MemberHandover handover = MemberHandover::kCopy);
    // Bound to the member when it lives in the scene, else to a copy of it (given mode).
    VellMemberStyle(SceneX* scene, const Traits& traits, SceneMember* member, int mode);
    // The member stays in its scene, no longer kept for the swatch.
    ~VellMemberStyle() override;

    const char* className() const override { return traits_.className; }
    SwatchKind swatchKind() const override { return traits_.kind; }
    // The name made legal as a file name; false when a member of the library scene holds it or there is no
    // member. The rename is recorded in the scene's undo ring.
    bool rename(const char* newName) override;

    // The member of the kind and name in the scene, or null.
    SceneMember* findKindMember(SceneX* scene, const char* name) const;

protected:
    int writeKindBody(CommandIO* io) override;
    // The kind's own lines before the scene block.
    virtual void writeLeadLines(CommandIO*) {}
    int bindReadName(const char* name) override;
    int beginBlock(CommandIO* io, const char* word) override;
    void bindMember(SceneMember* member);

private:
    Traits traits_;
};
