#pragma once

#include "scene/MemberKind.h"

class SceneX;

// The length of each member list of a scene at one moment. A command that only adds members (an import, a
// paste) takes one before it starts; when it cannot finish (memory ran out half-way), takeBack deletes what was
// added since, newest first, and the scene is as it was.
class SceneGrowthMark {
public:
    explicit SceneGrowthMark(SceneX* scene);
    void takeBack();

private:
    static constexpr int kKindCount = kMemberTextBlock + 1;
    SceneX* scene_;
    int lengths_[kKindCount] = {};
};
