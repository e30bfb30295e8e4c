// ovParam: the shared part of the effect parameter descriptors.
#include "toolkit/ovParam.h"

ovParam::ovParam(const AString& name, int index, int stableId, ovParamBuild build)
    : stableId_(build == ovParamBuild::effect && stableId >= 0 ? stableId : index), index_(index), name_(name) {}
