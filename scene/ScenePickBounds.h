#pragma once

#include "foundation/Bounds3.h"
#include "foundation/DynArray.h"
#include "foundation/Vector3.h"

#include "scene/PickBoxTree.h"

#include <cstdint>
#include <vector>

class Object;
class SceneMember;
class SceneX;

// The world boxes of a scene's objects, kept from one pick to the next: a pick meets a box before it runs the
// exact test of the object inside, so that an unchanged scene does not place and bound every object again for
// every ray. The boxes are rebuilt whenever a placement, a port's value or a name binding may have changed, or the
// object list is not the one they were made for.
class ScenePickBounds {
public:
    struct Entry {
        Object* object = nullptr;
        // The object's box in world space, widened a little so that a segment meeting the exact box in the
        // object's own space always meets this one despite rounding.
        Bounds3 box;
        // Objects whose box says nothing sure (clusters, a placement that does not turn back exactly, no
        // finite box) go to the exact test every time.
        bool alwaysTest = true;
    };

    // One entry per object of the scene, in the order of its object list, up to date.
    const DynArray<Entry>& entries(SceneX& scene);
    // The up-to-date entries, with the numbers (in the object list's order) of those whose objects the segment
    // from a to b may meet (mayMeet with the segment's allowance), found through a tree of the boxes.
    const DynArray<Entry>& entriesMet(SceneX& scene, const Vector3& a, const Vector3& b, std::vector<int>& out);

    // Whether the segment from a to b can meet the object of the entry; widen is the rounding allowance of the
    // segment's own size (see segmentAllowance).
    static bool mayMeet(const Entry& entry, const Vector3& a, const Vector3& b, double widen);
    // The allowance for a segment: what turning it into an object's own space can move it by.
    static double segmentAllowance(const Vector3& a, const Vector3& b);

private:
    struct Stamp {
        uint64_t placements = 0;
        uint64_t ports = 0;
        uint64_t bindings = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp now();
    bool standsFor(SceneX& scene) const;
    void rebuild(SceneX& scene);

    Stamp stamp_;
    bool built_ = false;
    DynArray<Entry> entries_;
    // The object list the entries were made for, as the scene holds it.
    std::vector<SceneMember*> listed_;
    // The boxed entries in a tree; those without a sure box are met by every segment.
    PickBoxTree tree_;
    std::vector<int> alwaysTested_;
};
