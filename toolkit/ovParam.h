#pragma once

#include "foundation/AString.h"
#include "platform/hostsdk/HostTypes.h"

// Which program carries a parameter descriptor: the application carries the family without
// building one; the effect plug-in registers each with its host.
enum class ovParamBuild { application, effect };

// The base of the descriptors of the parameters an effect shows in its host's effect controls:
// name, position in the effect's list, the id the host stores it under, and its flags. Given the
// host's parameter array, a descriptor works on the array's entry at its index; given none, on its
// own cached value alone (which is how defaults are set).
class ovParam {
public:
    // The stable id is the given one when it is 0 or more in the effect build, else the index;
    // the application build keeps the index in both.
    ovParam(const AString& name, int index, int stableId, ovParamBuild build = ovParamBuild::application);
    virtual ~ovParam() = default;
    ovParam(const ovParam&) = delete;
    ovParam& operator=(const ovParam&) = delete;

    // Adds the parameter at the end of the host's list: 0, or the host's error. Without a host
    // (the application) nothing is added and the answer is 0.
    int addToHost(const hostsdk::HostCallData* inData = nullptr) const;
    // The host's record of this parameter as it is added: kind, flags, ranges and defaults.
    hostsdk::HostParamDef hostDefinition() const;

    // Keeps the flag for the registration; with an array, disabled also greys the control out and
    // collapses and supervises it, enabled only un-greys it.
    void setDisabled(bool disabled, hostsdk::HostParamDef** params = nullptr);
    // Keeps the flag only: a hidden parameter gets no control in the effect-controls window.
    void setHiddenFromControls(bool hidden) { hidden_ = hidden; }
    void setAnimatable(bool animatable) { animatable_ = animatable; }
    // With an array, the entry tells the host its value changed.
    void markChanged(hostsdk::HostParamDef** params) const;
    // In the host's smart pre-render, checks out what the parameter's render will read: 0, or the host's
    // error. Most kinds read nothing beyond their value.
    virtual int checkoutForSmartRender(const hostsdk::HostCallData&, hostsdk::HostPreRenderExtra&) const { return 0; }

    int stableId() const { return stableId_; }
    int index() const { return index_; }
    const AString& name() const { return name_; }
    bool flagA() const { return flagA_; }
    bool flagB() const { return flagB_; }
    bool isShown() const { return shown_; }
    bool isDisabled() const { return disabled_; }
    bool isHiddenFromControls() const { return hidden_; }
    bool isAnimatable() const { return animatable_; }
    void setFlagA(bool flag) { flagA_ = flag; }
    void setFlagB(bool flag) { flagB_ = flag; }
    void setShown(bool flag) { shown_ = flag; }

protected:
    // The kind's own part of the host record.
    virtual void describe(hostsdk::HostParamDef& def) const = 0;
    // The array's entry for this parameter, or null without an array.
    hostsdk::HostParamDef* entryIn(hostsdk::HostParamDef** params) const {
        return params != nullptr ? params[index_] : nullptr;
    }

private:
    int stableId_;
    int index_;
    AString name_;
    bool flagA_ = false;
    bool flagB_ = false;
    bool shown_ = true;
    bool disabled_ = false;
    bool hidden_ = false;
    bool animatable_ = true;
};
