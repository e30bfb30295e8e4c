// ovParam: the shared part of the effect parameter descriptors.
#include "toolkit/ovParam.h"

#include <cstdio>

using namespace hostsdk;

// Keeps a parameter's name, ids and flags, builds the host's record from them for registration,
// and later edits the host's own entry when given its array. The stable id falls back to the index
// in an application build or when the given one is negative.
ovParam::ovParam(const AString& name, int index, int stableId, ovParamBuild build)
    : stableId_(build == ovParamBuild::effect && stableId >= 0 ? stableId : index), index_(index), name_(name) {}

HostParamDef ovParam::hostDefinition() const {
    HostParamDef def;
    std::snprintf(def.name, sizeof def.name, "%s", name_.cString());
    def.id = stableId_;
    if (disabled_) def.uiFlags |= kParamUIFlagDisabled;
    if (hidden_) def.uiFlags |= kParamUIFlagNoControls;
    // Runs last, so a kind's describe can add to or override the common fields.
    describe(def);
    return def;
}

int ovParam::addToHost(const HostCallData* inData) const {
    if (inData == nullptr || inData->utils == nullptr || inData->utils->addParam == nullptr) return 0;
    const HostParamDef def = hostDefinition();
    return inData->utils->addParam(inData->effectRef, -1, &def);
}

void ovParam::setDisabled(bool disabled, HostParamDef** params) {
    disabled_ = disabled;
    HostParamDef* entry = entryIn(params);
    if (entry == nullptr) return;
    if (disabled) {
        entry->uiFlags |= kParamUIFlagDisabled;
        entry->flags |= kParamFlagStartCollapsed | kParamFlagSupervise;
    } else {
        entry->uiFlags &= ~kParamUIFlagDisabled;
    }
}

void ovParam::markChanged(HostParamDef** params) const {
    // Assigns rather than adds, so other change flags in the entry are replaced.
    if (HostParamDef* entry = entryIn(params)) entry->changeFlags = kParamChangedValue;
}
