/*
 * Registers the toolkit's resources, then the compiled set that poseControlResources() returns, on
 * each call.
 */
#include "panels/animation/PoseControlResources.h"

#include "platform/win/CompiledResources.h"
#include "toolkit/ovToolkitResources.h"

const kinemora::win::CompiledResources& poseControlResources();

void registerPoseControlResources() {
    ovRegisterToolkitResources();
    kinemora::win::registerResources(poseControlResources());
}
