#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/hostsdk/ImporterSuites.h"

// The test host for a general plug-in that imports files: it loads the plug-in through its entry point, keeps
// what the plug-in registers (death hook, import flavor, file types, callbacks), and builds what an import makes
// (folders, compositions, layers, streams and keys) in a model of its own, printed as a description with times
// as exact rationals. The answer to the plug-in's question is scripted; suites can be withheld and any host call
// can be made to fail.
class ImportHost {
public:
    struct Key {
        hostsdk::ImportTime time;
        double value[3] = {0.0, 0.0, 0.0};
        // The wait-cursor steps the host had seen when the key was inserted (with the cursor watched).
        int cursorSteps = 0;
    };
    struct Stream {
        std::vector<Key> keys;
        bool valueSet = false;
        double value = 0.0;
    };
    struct Layer {
        std::string kind;
        std::string name;
        int32_t width = 0, height = 0;
        hostsdk::HostColorD color;
        double centerX = 0.0, centerY = 0.0;
        bool threeD = false;
        int32_t filmUnits = 0;
        double filmSize = 0.0;
        std::map<int32_t, Stream> streams;
    };
    struct Folder {
        std::string name;
        const Folder* parent = nullptr;
    };
    struct Comp {
        std::string name;
        const Folder* folder = nullptr;
        int32_t width = 0, height = 0;
        hostsdk::HostRatio aspect;
        hostsdk::ImportTime duration;
        hostsdk::HostRatio rate;
        hostsdk::ImportTime start;
        std::deque<Layer> layers;
    };
    struct Registration {
        bool deathHook = false;
        std::string flavor;
        int32_t fileType = hostsdk::kNoFileType;
        std::vector<hostsdk::FileKindRecord> kinds;
        std::vector<hostsdk::FileExtensionRecord> extensions;
        bool callbacksRegistered = false;
        int32_t importFlags = 0;
        hostsdk::ImportCallbacks callbacks;
    };

    ImportHost();
    ~ImportHost();
    ImportHost(const ImportHost&) = delete;
    ImportHost& operator=(const ImportHost&) = delete;

    // ---- how the host presents itself ----
    void withholdSuite(const std::string& name, int version) { withheld_.insert({name, version}); }
    // The answer to the plug-in's question: 1 to 3, or -1 (the host cannot ask).
    void setAnswer(int answer) { answer_ = answer; }
    // Whether the host offers to ask questions for the plug-in (else it shows its own alert).
    void setAsksQuestions(bool on) { asksQuestions_ = on; }
    // The flavor registration gives no file type (the host's "none").
    void setGivesFileType(bool on) { givesFileType_ = on; }
    // A step of the plug-in's wait cursor, as the host's display shows it (a test in the plug-in's process
    // forwards the core's cursor hook here); each key records the steps seen when it was inserted.
    void noteCursorStep() { ++cursorSteps_; }
    int cursorSteps() const { return cursorSteps_; }
    // The nth call (1-based) of the named host function answers the error and does nothing.
    void failCall(const std::string& function, int nth, int error) { failures_[function] = {nth, error}; }

    // ---- the plug-in ----
    int load(hostsdk::GeneralPluginEntryPoint entry, const std::string& pluginPath);
    // The host's import of a file: verify, then import. The import callback's result (or the verify error).
    int import(const std::string& path, bool* importable = nullptr);

    // ---- what the host holds ----
    const Registration& registration() const { return registration_; }
    const std::deque<Folder>& folders() const { return folders_; }
    const std::deque<Comp>& comps() const { return comps_; }
    const std::vector<std::string>& infoLines() const { return infoLines_; }
    int undoGroupsStarted() const { return undoStarted_; }
    int undoGroupsEnded() const { return undoEnded_; }
    // Streams and values the plug-in still holds, suites it has not released, memory handles not freed.
    int openStreams() const { return openStreams_; }
    int openValues() const { return openValues_; }
    int heldSuites() const { return heldSuites_; }
    int liveHandles() const { return static_cast<int>(handles_.size()); }
    int handlesFreed() const { return handlesFreed_; }
    // The whole model as text.
    void describe(std::ostream& out) const;

    // Used by the suites' functions.
    static ImportHost& current() { return *current_; }
    // Whether the test made this call of the function fail; with no failure scripted, no call is counted.
    bool failing(const char* function, int* error) { return !failures_.empty() && failingCall(function, error); }
    int acquire(const char* name, int32_t version, const void** suite);
    int release(const char* name, int32_t version);
    void registerDeathHook() { registration_.deathHook = true; }
    Registration& mutableRegistration() { return registration_; }
    bool givesFileType() const { return givesFileType_; }
    int answer() const { return answer_; }
    void noteInfo(const std::string& line1, const std::string& line2) {
        infoLines_.push_back(line1);
        infoLines_.push_back(line2);
    }
    void startUndo() { ++undoStarted_; }
    void endUndo() { ++undoEnded_; }
    const Folder* rootFolder() const { return &folders_.front(); }
    Folder* addFolder(const std::string& name, const Folder* parent);
    Comp* addComp() { return &comps_.emplace_back(); }
    Layer* addLayer(Comp& comp) {
        Layer* made = &comp.layers.emplace_back();
        layers_.insert(made);
        return made;
    }
    bool ownsFolder(const void* folder) const;
    bool ownsComp(const void* comp) const;
    bool ownsLayer(const void* layer) const;
    // A stream handle: its layer and number, and the layer's stream it stands for (a map's entries stay put).
    struct StreamHandle {
        Layer* layer = nullptr;
        int32_t which = 0;
        bool open = true;
        Stream* target = nullptr;
    };
    StreamHandle* openStream(Layer* layer, int32_t which);
    bool closeStream(void* stream);
    // The handle when the stream is open; an import asks about one stream several times a key, so the last
    // handle found is answered first.
    StreamHandle* liveStream(void* stream) {
        return stream != nullptr && stream == lastLive_ ? lastLive_ : findLiveStream(stream);
    }
    void valueHanded() { ++openValues_; }
    bool valueReturned();
    std::map<void*, std::vector<unsigned char>>& handles() { return handles_; }
    void handleFreed() { ++handlesFreed_; }

private:
    static ImportHost* current_;
    bool failingCall(const char* function, int* error);
    StreamHandle* findLiveStream(void* stream);

    std::set<std::pair<std::string, int>> withheld_;
    int answer_ = -1;
    bool asksQuestions_ = true;
    bool givesFileType_ = true;
    std::map<std::string, std::pair<int, int>> failures_;
    std::map<std::string, int> calls_;
    hostsdk::PluginSuiteBroker broker_;
    Registration registration_;
    std::deque<Folder> folders_;
    std::deque<Comp> comps_;
    std::deque<StreamHandle> streams_;
    // The live handles, for lookups that stay cheap over thousands of keys.
    std::set<const void*> layers_;
    std::set<const void*> liveStreams_;
    StreamHandle* lastLive_ = nullptr;
    std::vector<std::string> infoLines_;
    int undoStarted_ = 0;
    int undoEnded_ = 0;
    int openStreams_ = 0;
    int openValues_ = 0;
    int heldSuites_ = 0;
    std::map<void*, std::vector<unsigned char>> handles_;
    int handlesFreed_ = 0;
    int cursorSteps_ = 0;
};
