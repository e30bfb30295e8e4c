#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "scene/PortName.h"

#include <cstdint>

class PortInput;
class SceneMember;
class Settings;

// A cached, serial-numbered value of a scene member, recomputed only when it is evaluated and finds itself
// stale: marked dirty, an input unlinked or holding other settings, or an upstream port newer or itself stale.
class OutputPort {
public:
    // The subclass constructor runs this, then builds its value and its inputs (each input enters itself).
    OutputPort(const char* name, SceneMember* owner);
    virtual ~OutputPort();

    OutputPort(const OutputPort&) = delete;
    OutputPort& operator=(const OutputPort&) = delete;

    virtual bool compute(Settings* settings) = 0;
    virtual void* value() = 0;
    virtual void clearValue();
    virtual bool isUpToDate();
    virtual void stamp();
    virtual bool hasUnlinkedInput();
    virtual void setSettings(const Settings* settings);
    virtual void* evaluateWith(const Settings* settings);
    virtual void* evaluate();
    virtual void* get();
    virtual void* getWith(const Settings* settings);

    // The name (cut at PortEntry::kNameSize - 1 characters) and its hash.
    const char* name() const { return name_; }
    uint32_t nameHash() const { return nameHash_; }
    SceneMember* owner() const { return owner_; }
    Settings* settings() const { return settings_; }
    bool isDirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }
    uint32_t serial() const { return serial_; }
    int inputCount() const { return inputs_.count(); }
    PortInput* inputAt(int index) const { return inputs_[index]; }

    // Called by the PortInput constructor.
    void addInput(PortInput* input) { inputs_.append(input); }

    // The process-wide serial counter: shared by every scene, never reset. Serials are compared unsigned.
    static uint32_t nextSerial();
    static uint32_t currentSerial();

protected:
    // Stores a fresh serial without computing: the value changed outside the compute (a switch port's new
    // target, a mesh replaced wholesale), and everything downstream must see it as newer.
    void takeNewSerial() { serial_ = nextSerial(); }

private:
    char name_[PortEntry::kNameSize];
    uint32_t nameHash_;
    Settings* settings_ = nullptr;
    bool dirty_ = false;
    uint32_t serial_ = 0;
    DynArray<PortInput*> inputs_;
    SceneMember* owner_;
    // Guards against link cycles (a port reached again through its own upstream chain).
    bool evaluating_ = false;
    bool testing_ = false;
    bool stamping_ = false;
};
