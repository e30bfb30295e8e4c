#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "scene/PortName.h"

#include <atomic>
#include <cstdint>

class PortInput;
class SceneMember;
class Settings;

// A cached, serial-numbered value of a scene member, recomputed only when it is evaluated and finds itself
// stale: marked dirty, an input unlinked or holding other settings, or an upstream port newer or itself stale.
class OutputPort {
public:
    // The subclass constructor runs this, then builds its value and its inputs (each input enters itself). The
    // name is kept as the port names are (internPortName), so the caller's text may go once this returns.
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

    // The name (cut at PortEntry::kNameSize - 1 characters) and its hash. The text stays valid for the whole run,
    // also after the port is gone.
    const char* name() const { return name_; }
    uint32_t nameHash() const { return nameHash_; }
    SceneMember* owner() const { return owner_; }
    Settings* settings() const { return settings_; }
    bool isDirty() const { return dirty_; }
    void markDirty();
    uint32_t serial() const { return serial_; }
    int inputCount() const { return inputCount_; }
    PortInput* inputAt(int index) const {
        return index < kInlineInputs ? inlineInputs_[index] : moreInputs_[index - kInlineInputs];
    }

    // Called by the PortInput constructor.
    void addInput(PortInput* input);

    // The process-wide serial counter: shared by every scene, never reset. Serials are compared unsigned.
    static uint32_t nextSerial();
    static uint32_t currentSerial();

    // Says that some port may have turned stale: a port marked dirty, settings or required settings changed, a
    // new serial taken. A port found fresh keeps that answer until this (or the names' binding generation)
    // moves on, so that the freshness test of an unchanged graph does not walk it again. One counter for the
    // process, like the serials, since a graph may reach into the members of any scene.
    static void noteGraphChange() { graphEpoch_.fetch_add(1, std::memory_order_relaxed); }
    static uint64_t graphEpoch() { return graphEpoch_.load(std::memory_order_relaxed); }

protected:
    // Stores a fresh serial without computing: the value changed outside the compute (a switch port's new
    // target, a mesh replaced wholesale), and everything downstream must see it as newer.
    void takeNewSerial() { serial_ = nextSerial(); }

private:
    // What the freshness test reads comes first, so that testing a port touches as little memory as can be.
    bool dirty_ = false;
    // Guards against link cycles (a port reached again through its own upstream chain).
    bool evaluating_ = false;
    bool testing_ = false;
    bool stamping_ = false;
    uint32_t serial_ = 0;
    // The graph epoch and binding generation at which the port was last found fresh (0: never).
    uint64_t freshEpoch_ = 0;
    uint64_t freshBindings_ = 0;
    // The inputs in construction order: the first few inside the port (no port of the scene has more), so
    // that making a port allocates nothing for them and testing it reads them from its own memory.
    static constexpr int kInlineInputs = 4;
    int inputCount_ = 0;
    PortInput* inlineInputs_[kInlineInputs] = {};
    DynArray<PortInput*> moreInputs_;
    Settings* settings_ = nullptr;
    SceneMember* owner_;
    uint32_t nameHash_;
    const char* name_;

    static inline std::atomic<uint64_t> graphEpoch_{1};
};
