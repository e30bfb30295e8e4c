#include "animation/AnimPose.h"
void AnimPose::distribute(const DynArray<SceneMember*>&) {}
