#pragma once

#include "foundation/AString.h"

// Which program carries a parameter descriptor: the application carries the family without
// building one; the effect plug-in registers each with its host.
enum class ovParamBuild { application, effect };

// The base of the descriptors of the parameters an effect shows in its host's effect controls:
// name, position in the effect's list, the id the host stores it under, and its flags.
class ovParam {
public:
    // The stable id is the given one when it is 0 or more in the effect build, else the index;
    // the application build keeps the index in both.
    ovParam(const AString& name, int index, int stableId, ovParamBuild build = ovParamBuild::application);
    virtual ~ovParam() = default;
    ovParam(const ovParam&) = delete;
    ovParam& operator=(const ovParam&) = delete;

    // Registration with the host and the exchange of values: the effect plug-in's part.
    virtual int addToHost() { return 0; }
    virtual void syncWithHost(void* /*hostParams*/, int /*which*/) {}

    int stableId() const { return stableId_; }
    int index() const { return index_; }
    const AString& name() const { return name_; }
    bool flagA() const { return flagA_; }
    bool flagB() const { return flagB_; }
    bool isShown() const { return shown_; }
    void setFlagA(bool flag) { flagA_ = flag; }
    void setFlagB(bool flag) { flagB_ = flag; }
    void setShown(bool flag) { shown_ = flag; }

private:
    int stableId_;
    int index_;
    AString name_;
    bool flagA_ = false;
    bool flagB_ = false;
    bool shown_ = true;
};
