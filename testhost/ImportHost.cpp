// ImportHost: the general plug-in's host model and its description.
#include "testhost/ImportHost.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/hostsdk/HostCodes.h"

// Keeps the state behind a host for import plug-ins and prints it as text. load hands the plug-in
// a broker whose two functions turn hostRef back into the ImportHost and ask it for suites; the
// suite functions then find the same object through current_. The plug-in has to register its
// callbacks before import can verify a file and pass it on. What the import makes lands in deques
// here, and the addresses of the elements are the handles the plug-in holds. describe writes out
// that model with the counts of what is still held.
const void* importHostSuite(const char* name, int32_t version);

namespace {

// The broker takes plain function pointers, so these two free functions recover the object from
// the hostRef that the constructor stored.
int brokerAcquire(void* hostRef, const char* name, int32_t version, const void** suite) {
    return static_cast<ImportHost*>(hostRef)->acquire(name, version, suite);
}
int brokerRelease(void* hostRef, const char* name, int32_t version) {
    return static_cast<ImportHost*>(hostRef)->release(name, version);
}

// Seventeen significant digits let a double be read back unchanged, at the price of 0.1 printing
// as 0.10000000000000001.
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The fraction is not reduced: 50/25 stays 50/25, which shows the value and scale the plug-in
// really passed.
std::string rational(const hostsdk::ImportTime& time) {
    return std::to_string(time.value) + "/" + std::to_string(time.scale);
}
std::string rational(const hostsdk::HostRatio& ratio) {
    return std::to_string(ratio.num) + "/" + std::to_string(ratio.den);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

ImportHost* ImportHost::current_ = nullptr;

ImportHost::ImportHost() {
    // Thrown before current_ changes. An object whose constructor throws gets no destructor call,
    // so the first host stays current.
    if (current_ != nullptr) throw std::logic_error("one import host at a time");
    current_ = this;
    broker_.hostRef = this;
    broker_.acquire = brokerAcquire;
    broker_.release = brokerRelease;
    // The root must come first: rootFolder answers the front element, and describe starts after it
    // because the root has no parent to name.
    folders_.push_back({"Root", nullptr});
}

ImportHost::~ImportHost() {
    current_ = nullptr;
}

int ImportHost::load(hostsdk::GeneralPluginEntryPoint entry, const std::string& pluginPath) {
    void* refcon = nullptr;
    return entry(&broker_, 25, 0, pluginPath.c_str(), pluginPath.c_str(), 4242, &refcon);
}

int ImportHost::import(const std::string& path, bool* importable) {
    // Until the plug-in has registered, the callbacks must not be called.
    if (!registration_.callbacksRegistered) return hostsdk::kErrBadCallbackParam;
    bool accepted = false;
    const int verified = registration_.callbacks.verifyFile(registration_.callbacks.refcon, path.c_str(), &accepted);
    // Set before the verify error is looked at, so the caller gets the plug-in's verdict on both
    // paths.
    if (importable != nullptr) *importable = accepted;
    if (verified != 0) return verified;
    return registration_.callbacks.importFile(path.c_str());
}

bool ImportHost::failingCall(const char* function, int* error) {
    // Counted before the script is consulted, and for functions without a scripted failure too.
    // After failCall("createComp", 2, 5) the first call passes, the second answers 5 and the third
    // passes again.
    const int call = ++calls_[function];
    const auto found = failures_.find(function);
    if (found == failures_.end() || found->second.first != call) return false;
    *error = found->second.second;
    return true;
}

int ImportHost::acquire(const char* name, int32_t version, const void** suite) {
    *suite = nullptr;
    // The null test must come first, since the lookup builds a std::string from name.
    if (name == nullptr || withheld_.count({name, version}) != 0) return hostsdk::kErrBadCallbackParam;
    if (!asksQuestions_ && std::string(name) == hostsdk::kQuestionSuite) return hostsdk::kErrBadCallbackParam;
    *suite = importHostSuite(name, version);
    if (*suite == nullptr) return hostsdk::kErrBadCallbackParam;
    // Only a suite really handed out is counted, so matching releases bring the count back to 0.
    ++heldSuites_;
    return 0;
}

// Only the balance is kept, not which suite came back; one release too many shows as -1.
int ImportHost::release(const char*, int32_t) {
    --heldSuites_;
    return 0;
}

// A deque leaves its elements in place when it grows at the end, so folder pointers held by the
// plug-in and by child folders stay valid.
ImportHost::Folder* ImportHost::addFolder(const std::string& name, const Folder* parent) {
    return &folders_.emplace_back(Folder{name, parent});
}

// Compares addresses without reading through the pointer, so a null or foreign one simply gets
// false.
bool ImportHost::ownsFolder(const void* folder) const {
    for (const Folder& held : folders_)
        if (&held == folder) return true;
    return false;
}

bool ImportHost::ownsComp(const void* comp) const {
    for (const Comp& held : comps_)
        if (&held == comp) return true;
    return false;
}

bool ImportHost::ownsLayer(const void* layer) const {
    return layers_.count(layer) != 0;
}

ImportHost::StreamHandle* ImportHost::openStream(Layer* layer, int32_t which) {
    ++openStreams_;
    // Indexing the map creates the stream on first use. Opening the same number twice gives two
    // handles on one stream, each to be closed on its own.
    StreamHandle* made = &streams_.emplace_back(StreamHandle{layer, which, true, &layer->streams[which]});
    liveStreams_.insert(made);
    return made;
}

ImportHost::StreamHandle* ImportHost::findLiveStream(void* stream) {
    // The set is asked before the cast, so a closed or foreign pointer is never followed.
    if (liveStreams_.count(stream) == 0) return nullptr;
    lastLive_ = static_cast<StreamHandle*>(stream);
    return lastLive_;
}

bool ImportHost::closeStream(void* stream) {
    StreamHandle* held = liveStream(stream);
    if (held == nullptr) return false;
    // The handle stays in streams_ after closing, so its address is not given to a later stream
    // and a stale pointer cannot match a new one.
    held->open = false;
    liveStreams_.erase(stream);
    // liveStream tries lastLive_ before the set; without this reset a closed stream would still be
    // found live.
    if (lastLive_ == held) lastLive_ = nullptr;
    --openStreams_;
    return true;
}

bool ImportHost::valueReturned() {
    // Refusing a return when nothing is out keeps the count from going below zero.
    if (openValues_ == 0) return false;
    --openValues_;
    return true;
}

void ImportHost::describe(std::ostream& out) const {
    const Registration& r = registration_;
    out << "death-hook " << (r.deathHook ? 1 : 0) << "\n";
    if (!r.flavor.empty()) out << "flavor " << quoted(r.flavor) << " type " << r.fileType << "\n";
    for (const hostsdk::FileKindRecord& kind : r.kinds) {
        char creator[16];
        std::snprintf(creator, sizeof creator, "%08x", kind.creator);
        // The kind may fill all four characters with no terminating null, so its length is bounded
        // by strnlen.
        out << "file-kind " << quoted(std::string(kind.kind, strnlen(kind.kind, 4))) << " creator " << creator << "\n";
    }
    for (const hostsdk::FileExtensionRecord& extension : r.extensions)
        out << "extension " << quoted(std::string(extension.text, strnlen(extension.text, 8))) << "\n";
    if (r.callbacksRegistered) out << "import-callbacks flags " << r.importFlags << "\n";
    // noteInfo pushes two lines at a time, so they are read in pairs. Adding to i, rather than
    // subtracting from the unsigned size, keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < infoLines_.size(); i += 2)
        out << "info " << quoted(infoLines_[i]) << " " << quoted(infoLines_[i + 1]) << "\n";
    out << "undo-groups " << undoStarted_ << " ended " << undoEnded_ << "\n";
    for (size_t i = 1; i < folders_.size(); ++i)
        out << "folder " << quoted(folders_[i].name) << " in " << quoted(folders_[i].parent->name) << "\n";
    for (const Comp& comp : comps_) {
        out << "comp " << quoted(comp.name) << " in " << quoted(comp.folder->name) << " size " << comp.width << " "
            << comp.height << " aspect " << rational(comp.aspect) << " duration " << rational(comp.duration) << " rate "
            << rational(comp.rate) << " start " << rational(comp.start) << "\n";
        // In the order the plug-in made them (the host stacks each new layer on top).
        for (const Layer& layer : comp.layers) {
            out << "layer " << layer.kind << " " << quoted(layer.name) << " size " << layer.width << " "
                << layer.height;
            if (layer.kind == "solid")
                out << " color " << number(layer.color.alpha) << " " << number(layer.color.red) << " "
                    << number(layer.color.green) << " " << number(layer.color.blue) << " 3d " << layer.threeD;
            else
                out << " center " << number(layer.centerX) << " " << number(layer.centerY) << " film "
                    << layer.filmUnits << " " << number(layer.filmSize);
            out << "\n";
            // The map yields streams by ascending number, whatever order they were opened in,
            // while keys keep their insertion order. A stream that was opened but given neither a
            // value nor a key prints nothing.
            for (const auto& [which, stream] : layer.streams) {
                if (stream.valueSet) out << "  value " << which << " " << number(stream.value) << "\n";
                for (const Key& key : stream.keys)
                    out << "  key " << which << " " << rational(key.time) << " " << number(key.value[0]) << " "
                        << number(key.value[1]) << " " << number(key.value[2]) << "\n";
            }
        }
    }
    out << "open-streams " << openStreams_ << " open-values " << openValues_ << " held-suites " << heldSuites_ << "\n";
}
