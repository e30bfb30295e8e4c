// The suites the import host gives a general plug-in. Each function first asks whether the test made it fail.
#include <cstring>
#include <string>

#include "platform/hostsdk/HostCodes.h"
#include "platform/hostsdk/HostSuites.h"
#include "testhost/ImportHost.h"

using namespace hostsdk;

namespace {

// current() dereferences its pointer, so an ImportHost must be alive whenever a suite function
// runs.
ImportHost& host() {
    return ImportHost::current();
}

// Returns from the function that uses it, so it has to stand before any effect for a failed call
// to do nothing. The name is the key that failCall is scripted with. The do/while makes it a
// single statement and keeps injected out of the function's scope.
#define KM_HOST_CALL(name)                                                                                             \
    do {                                                                                                               \
        int injected = 0;                                                                                              \
        if (host().failing(name, &injected)) return injected;                                                          \
    } while (false)

// Only the fact that a hook was given is recorded; the hook is not kept.
int registerDeathHook(int32_t, int (*hook)(void*), void*) {
    KM_HOST_CALL("registerDeathHook");
    if (hook == nullptr) return kErrBadCallbackParam;
    host().registerDeathHook();
    return 0;
}

int registerImportFlavor(const char* name, int32_t* fileType) {
    KM_HOST_CALL("registerImportFlavor");
    if (name == nullptr || fileType == nullptr) return kErrBadCallbackParam;
    host().mutableRegistration().flavor = name;
    // When the host gives no type, *fileType keeps what the caller put there. That value is
    // recorded all the same, and the callbacks' registration is compared with it.
    if (host().givesFileType()) *fileType = 7001;
    host().mutableRegistration().fileType = *fileType;
    return 0;
}

int registerImportFlavorFileTypes(int32_t, int32_t kindCount, const FileKindRecord* kinds, int32_t extensionCount,
                                  const FileExtensionRecord* extensions) {
    KM_HOST_CALL("registerImportFlavorFileTypes");
    // Records are appended, so a second call adds to the first. With a count of 0 the array is not
    // touched and its pointer may be null.
    for (int32_t i = 0; i < kindCount; ++i) host().mutableRegistration().kinds.push_back(kinds[i]);
    for (int32_t i = 0; i < extensionCount; ++i) host().mutableRegistration().extensions.push_back(extensions[i]);
    return 0;
}

int registerImportFlavorImportCallbacks(int32_t fileType, int32_t flags, const ImportCallbacks* callbacks) {
    KM_HOST_CALL("registerImportFlavorImportCallbacks");
    // The type must be the one recorded with the flavor, which ties the callbacks to that
    // registration.
    if (callbacks == nullptr || fileType != host().registration().fileType) return kErrBadCallbackParam;
    ImportHost::Registration& registration = host().mutableRegistration();
    registration.callbacksRegistered = true;
    registration.importFlags = flags;
    // Copied, so the plug-in's own structure need not outlive the call.
    registration.callbacks = *callbacks;
    return 0;
}

int newHandle(int32_t, const char* name, uint64_t bytes, int32_t, void** handle) {
    KM_HOST_CALL("newHandle");
    *handle = nullptr;
    // The name has to match exactly; a null or different one gets an error, with *handle already
    // null.
    if (name == nullptr || std::strcmp(name, "KM Importer Handle") != 0) return kErrBadCallbackParam;
    // Filled with 0xCD and not with zeros, so a plug-in that relies on bytes it never wrote does
    // not find zeros by luck.
    auto block = std::vector<unsigned char>(bytes, 0xCD);
    // The handle is the address of a one-byte allocation: unique while it lives, and apart from
    // the data, so the bytes can only be reached by locking. freeHandle deletes it.
    void* key = new char;
    host().handles()[key] = std::move(block);
    *handle = key;
    return 0;
}
// The pointer stays good until the handle is freed, since the block is never resized and map
// entries do not move. A handle of 0 bytes may give a null pointer along with result 0. Lock,
// unlock, free and size do not use KM_HOST_CALL, so a failure scripted for them has no effect.
int lockHandle(void* handle, void** bytes) {
    auto found = host().handles().find(handle);
    if (found == host().handles().end()) return kErrBadCallbackParam;
    *bytes = found->second.data();
    return 0;
}
// Locks are not counted here: this only tells whether the handle is live.
int unlockHandle(void* handle) {
    return host().handles().count(handle) != 0 ? 0 : kErrBadCallbackParam;
}
int freeHandle(void* handle) {
    auto found = host().handles().find(handle);
    // A handle freed twice, or never made by newHandle, is refused here before the delete can
    // touch it.
    if (found == host().handles().end()) return kErrBadCallbackParam;
    host().handles().erase(found);
    delete static_cast<char*>(handle);
    host().handleFreed();
    return 0;
}
int handleSize(void* handle, uint64_t* bytes) {
    auto found = host().handles().find(handle);
    if (found == host().handles().end()) return kErrBadCallbackParam;
    *bytes = found->second.size();
    return 0;
}

// Hands out the same number that load passes to the entry point, and cannot be scripted to fail.
int registerWithHost(void*, const char*, int32_t* pluginId) {
    *pluginId = 4242;
    return 0;
}
int startUndoGroup(const char* name) {
    KM_HOST_CALL("startUndoGroup");
    if (name == nullptr) return kErrBadCallbackParam;
    host().startUndo();
    return 0;
}
int endUndoGroup() {
    KM_HOST_CALL("endUndoGroup");
    host().endUndo();
    return 0;
}

int infoDrawText(const char* line1, const char* line2) {
    KM_HOST_CALL("infoDrawText");
    // A null line is recorded as an empty one, because the list must grow by two for describe to
    // read it in pairs.
    host().noteInfo(line1 != nullptr ? line1 : "", line2 != nullptr ? line2 : "");
    return 0;
}

// Only its address matters: it is the handle of the one project, and the functions below compare
// against it without reading the value.
int project = 0;
int getProjectByIndex(int32_t index, void** out) {
    KM_HOST_CALL("getProjectByIndex");
    // There is a single project, so index 0 is the only valid one.
    if (index != 0) return kErrBadCallbackParam;
    *out = &project;
    return 0;
}
int getProjectRootFolder(void* held, void** folder) {
    KM_HOST_CALL("getProjectRootFolder");
    if (held != &project) return kErrBadCallbackParam;
    *folder = const_cast<ImportHost::Folder*>(host().rootFolder());
    return 0;
}
int getProjectName(void* held, char* name) {
    KM_HOST_CALL("getProjectName");
    if (held != &project) return kErrBadCallbackParam;
    // The caller's buffer needs room for 17 bytes, the terminating null included.
    std::strcpy(name, "Untitled Project");
    return 0;
}

int createNewFolder(const char* name, void* parent, void** folder) {
    KM_HOST_CALL("createNewFolder");
    // A null parent is refused as well, so a top-level folder has to name the root folder obtained
    // from getProjectRootFolder.
    if (name == nullptr || !host().ownsFolder(parent)) return kErrBadCallbackParam;
    *folder = host().addFolder(name, static_cast<ImportHost::Folder*>(parent));
    return 0;
}

int createComp(void* folder, const char* name, int32_t width, int32_t height, HostRatio aspect,
               const ImportTime* duration, HostRatio rate, void** comp) {
    KM_HOST_CALL("createComp");
    // Every check stands before addComp, so a refused call leaves no half-filled composition in
    // the model. A duration of 0 passes, because only its scale must be positive; the rate needs a
    // positive numerator and a denominator other than zero.
    if (name == nullptr || duration == nullptr || !host().ownsFolder(folder) || width <= 0 || height <= 0 ||
        duration->scale <= 0 || rate.num <= 0 || rate.den == 0)
        return kErrBadCallbackParam;
    ImportHost::Comp* made = host().addComp();
    made->name = name;
    made->folder = static_cast<ImportHost::Folder*>(folder);
    made->width = width;
    made->height = height;
    made->aspect = aspect;
    made->duration = *duration;
    made->rate = rate;
    *comp = made;
    return 0;
}
int setCompDisplayStartTime(void* comp, const ImportTime* start) {
    KM_HOST_CALL("setCompDisplayStartTime");
    if (!host().ownsComp(comp) || start == nullptr) return kErrBadCallbackParam;
    static_cast<ImportHost::Comp*>(comp)->start = *start;
    return 0;
}
int createSolidInComp(const char* name, int32_t width, int32_t height, const HostColorD* color, void* comp,
                      const ImportTime*, void** layer) {
    KM_HOST_CALL("createSolidInComp");
    if (name == nullptr || color == nullptr || !host().ownsComp(comp) || width <= 0 || height <= 0)
        return kErrBadCallbackParam;
    // addLayer also enters the address in the set that ownsLayer consults, which is what makes the
    // returned handle valid in later calls.
    ImportHost::Layer& made = *host().addLayer(*static_cast<ImportHost::Comp*>(comp));
    made.kind = "solid";
    made.name = name;
    made.width = width;
    made.height = height;
    made.color = *color;
    *layer = &made;
    return 0;
}
int createCameraInComp(const char* name, double centerX, double centerY, void* comp, void** layer) {
    KM_HOST_CALL("createCameraInComp");
    if (name == nullptr || !host().ownsComp(comp)) return kErrBadCallbackParam;
    ImportHost::Layer& made = *host().addLayer(*static_cast<ImportHost::Comp*>(comp));
    // describe chooses what to print by this word: a camera shows its center and film size in
    // place of color and 3d. Its width and height stay 0.
    made.kind = "camera";
    made.name = name;
    made.centerX = centerX;
    made.centerY = centerY;
    *layer = &made;
    return 0;
}

int setLayerFlag(void* layer, int32_t flag, int32_t value) {
    KM_HOST_CALL("setLayerFlag");
    if (!host().ownsLayer(layer)) return kErrBadCallbackParam;
    // Other flags answer 0 too but leave no trace in the model.
    if (flag == kLayerFlagThreeD) static_cast<ImportHost::Layer*>(layer)->threeD = value != 0;
    return 0;
}

int getNewLayerStream(int32_t, void* layer, int32_t which, void** stream) {
    KM_HOST_CALL("getNewLayerStream");
    if (!host().ownsLayer(layer)) return kErrBadCallbackParam;
    *stream = host().openStream(static_cast<ImportHost::Layer*>(layer), which);
    return 0;
}
int disposeStream(void* stream) {
    KM_HOST_CALL("disposeStream");
    // A second dispose of the same handle gets the error, because closeStream no longer finds it
    // live.
    return host().closeStream(stream) ? 0 : kErrBadCallbackParam;
}
int setStreamValue(int32_t, void* stream, const HostStreamValue* value) {
    KM_HOST_CALL("setStreamValue");
    ImportHost::StreamHandle* held = host().liveStream(stream);
    if (held == nullptr || value == nullptr) return kErrBadCallbackParam;
    ImportHost::Stream& target = *held->target;
    target.valueSet = true;
    // A stream's plain value is one number in this model, so only the first component is kept;
    // keys hold three.
    target.value = value->value[0];
    return 0;
}
int disposeStreamValue(HostStreamValue* value) {
    KM_HOST_CALL("disposeStreamValue");
    // Only getNewKeyframeValue adds to the count checked here, so each of its successful calls
    // allows one dispose. Values the plug-in fills in itself for setStreamValue are not counted.
    return value != nullptr && host().valueReturned() ? 0 : kErrBadCallbackParam;
}

int insertKeyframe(void* stream, int32_t timeMode, const ImportTime* time, int32_t* keyIndex) {
    KM_HOST_CALL("insertKeyframe");
    ImportHost::StreamHandle* held = host().liveStream(stream);
    // The scale must be positive because the time is kept and printed as a fraction over it.
    if (held == nullptr || time == nullptr || timeMode != 0 || time->scale <= 0) return kErrBadCallbackParam;
    std::vector<ImportHost::Key>& keys = held->target->keys;
    ImportHost::Key key;
    key.time = *time;
    key.cursorSteps = host().cursorSteps();
    // Appended without sorting or merging by time: inserting 2/1 and then 1/1 gives indexes 0 and
    // 1 in that order, and indexes given earlier stay valid. The key's value is three zeros until
    // setKeyframeValue is called.
    keys.push_back(key);
    *keyIndex = static_cast<int32_t>(keys.size() - 1);
    return 0;
}
int getNewKeyframeValue(int32_t, void* stream, int32_t keyIndex, HostStreamValue* value) {
    KM_HOST_CALL("getNewKeyframeValue");
    ImportHost::StreamHandle* held = host().liveStream(stream);
    if (held == nullptr || value == nullptr) return kErrBadCallbackParam;
    const std::vector<ImportHost::Key>& keys = held->target->keys;
    if (keyIndex < 0 || keyIndex >= static_cast<int32_t>(keys.size())) return kErrBadCallbackParam;
    value->stream = stream;
    // The size comes from the suite's array, so that array must not be larger than the three
    // doubles of a Key.
    std::memcpy(value->value, keys[keyIndex].value, sizeof value->value);
    // Counted only once the value is filled in, so a refused call owes no disposeStreamValue.
    host().valueHanded();
    return 0;
}
int setKeyframeValue(void* stream, int32_t keyIndex, const HostStreamValue* value) {
    KM_HOST_CALL("setKeyframeValue");
    ImportHost::StreamHandle* held = host().liveStream(stream);
    if (held == nullptr || value == nullptr) return kErrBadCallbackParam;
    std::vector<ImportHost::Key>& keys = held->target->keys;
    if (keyIndex < 0 || keyIndex >= static_cast<int32_t>(keys.size())) return kErrBadCallbackParam;
    // The numbers are copied into the key. This does not give the value back: one obtained from
    // getNewKeyframeValue still has to be disposed of.
    std::memcpy(keys[keyIndex].value, value->value, sizeof value->value);
    return 0;
}

int setCameraFilmSize(void* layer, int32_t units, const double* size) {
    KM_HOST_CALL("setCameraFilmSize");
    // Tells a layer from other pointers but does not look at its kind; describe prints the film
    // size for cameras only.
    if (!host().ownsLayer(layer) || size == nullptr) return kErrBadCallbackParam;
    auto* camera = static_cast<ImportHost::Layer*>(layer);
    camera->filmUnits = units;
    camera->filmSize = *size;
    return 0;
}

// The texts are ignored and the scripted answer comes back with result 0, even when it is -1, the
// value before setAnswer is called.
int ask(const char*, const char*, const char*, const char*, int32_t* answer) {
    *answer = host().answer();
    return 0;
}

// These tables have static storage because the plug-in keeps plain pointers to them after acquire
// returns.
const RegisterSuiteV1 kRegister{registerDeathHook};
const FileImportSuiteV2 kFileImport{registerImportFlavor, registerImportFlavorFileTypes,
                                    registerImportFlavorImportCallbacks};
// The functions fill the members by position. unlockHandle and freeHandle have the same signature,
// so swapping them would still compile.
const MemorySuiteV1 kMemory{newHandle, lockHandle, unlockHandle, freeHandle, handleSize};
const UndoSuiteV10 kUtility{registerWithHost, startUndoGroup, endUndoGroup};
const AdvAppSuiteV1 kAdvApp{infoDrawText};
const ProjSuiteV5 kProj{getProjectByIndex, getProjectRootFolder, getProjectName};
const ItemSuiteV10 kItem{createNewFolder};
const CompSuiteV9 kComp{createComp, setCompDisplayStartTime, createSolidInComp, createCameraInComp};
const LayerSuiteV11 kLayer{setLayerFlag};
const StreamSuiteV7 kStream{getNewLayerStream, disposeStream, setStreamValue, disposeStreamValue};
const KeyframeSuiteV3 kKeyframe{insertKeyframe, getNewKeyframeValue, setKeyframeValue};
const CameraSuiteV2 kCamera{setCameraFilmSize};
const QuestionSuiteV1 kQuestion{ask};

} // namespace

// name must not be null, since it goes straight to strcmp; acquire refuses null before calling.
const void* importHostSuite(const char* name, int32_t version) {
    struct Entry {
        const char* name;
        int32_t version;
        const void* suite;
    };
    static const Entry entries[] = {
        {kRegisterSuite, kRegisterSuiteVersion, &kRegister},
        {kFileImportSuite, kFileImportSuiteVersion, &kFileImport},
        {kMemorySuite, kMemorySuiteVersion, &kMemory},
        {kUtilitySuite, kUtilitySuiteRegistryVersion, &kUtility},
        {kAdvAppSuite, kAdvAppSuiteVersion, &kAdvApp},
        {kProjSuite, kProjSuiteVersion, &kProj},
        {kItemSuite, kItemSuiteVersion, &kItem},
        {kCompSuite, kCompSuiteVersion, &kComp},
        {kLayerSuite, kLayerSuiteVersion, &kLayer},
        {kStreamSuite, kStreamSuiteVersion, &kStream},
        {kKeyframeSuite, kKeyframeSuiteVersion, &kKeyframe},
        {kCameraSuite, kCameraSuiteVersion, &kCamera},
        {kQuestionSuite, kQuestionSuiteVersion, &kQuestion},
    };
    // Name and version must both match exactly. A known suite asked for in another version gives
    // null, which acquire turns into an error for the plug-in.
    for (const Entry& entry : entries)
        if (std::strcmp(entry.name, name) == 0 && entry.version == version) return entry.suite;
    return nullptr;
}
