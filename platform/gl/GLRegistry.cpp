// GLRegistry: the OpenGL layer's records: contexts, the pixel formats set on device contexts.
#include "platform/gl/GLRegistry.h"

#include "platform/win/DeviceContext.h"
#include "platform/win/GdiObjects.h"
#include "platform/win/WindowManager.h"

namespace kinemora::gl {

namespace {

// Keeps the records that the rest of the layer looks up by handle. One shared instance holds the
// maps of contexts, pbuffers, pixel formats and window buffers, while the current pair is kept per
// thread in the variables below. The maps own contexts and pbuffers until a remove call hands the
// record to its caller, so pointers from lookups last no longer than that ownership. A format
// lookup asks first whether the device context is a pbuffer's, then a window's, and otherwise
// treats it as a memory one.
thread_local HDC currentDC_ = nullptr;
thread_local HGLRC currentContext_ = nullptr;

const win::DeviceContext* deviceContext(HDC dc) {
    return win::Gdi::instance().context(dc);
}

} // namespace

GLRegistry& GLRegistry::instance() {
    static GLRegistry registry;
    return registry;
}

// Handles count up and are never used twice, so a stale handle never reaches a later record.
HGLRC GLRegistry::addContext(OSMesaContext mesa) {
    // The counter is raised before use, so the first handle is 0x1001. Pbuffers draw on the same
    // counter, so a context and a pbuffer never have the same number.
    const std::uintptr_t key = ++nextHandle_;
    auto record = std::make_unique<ContextRecord>();
    record->handle = reinterpret_cast<HGLRC>(key);
    record->mesa = mesa;
    contexts_[key] = std::move(record);
    return reinterpret_cast<HGLRC>(key);
}

ContextRecord* GLRegistry::context(HGLRC handle) const {
    auto it = contexts_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == contexts_.end() ? nullptr : it->second.get();
}

// The record is moved out before its entry is erased, so the caller becomes its owner. The Mesa
// context it names is not destroyed here.
std::unique_ptr<ContextRecord> GLRegistry::removeContext(HGLRC handle) {
    auto it = contexts_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == contexts_.end()) return nullptr;
    std::unique_ptr<ContextRecord> record = std::move(it->second);
    contexts_.erase(it);
    return record;
}

std::vector<ContextRecord*> GLRegistry::contexts() const {
    std::vector<ContextRecord*> all;
    for (const auto& [key, record] : contexts_) all.push_back(record.get());
    return all;
}

// The map is sorted by handle and handles only rise, so this is the oldest context still
// registered.
ContextRecord* GLRegistry::anyContext() const {
    return contexts_.empty() ? nullptr : contexts_.begin()->second.get();
}

int GLRegistry::formatOf(HDC dc) const {
    // A pbuffer has its format from creation. setFormat refuses its device context, so the maps
    // below are not consulted for it.
    if (const Pbuffer* p = pbufferOfDC(dc)) return p->format;
    const win::DeviceContext* record = deviceContext(dc);
    if (!record) return 0;
    if (record->kind == win::DeviceContext::Kind::Window) {
        auto it = windowFormats_.find(record->window);
        return it == windowFormats_.end() ? 0 : it->second;
    }
    auto it = memoryFormats_.find(dc);
    return it == memoryFormats_.end() ? 0 : it->second;
}

bool GLRegistry::setFormat(HDC dc, int format) {
    const win::DeviceContext* record = deviceContext(dc);
    if (!record || pbufferOfDC(dc)) return false;
    const int existing = formatOf(dc);
    // A format is set once. With format 2 in place, setting 2 again succeeds and setting 1 fails;
    // 0 from formatOf means that none is set yet.
    if (existing) return existing == format;
    if (record->kind == win::DeviceContext::Kind::Window)
        windowFormats_[record->window] = format;
    else
        memoryFormats_[dc] = format;
    return true;
}

// Adds an empty buffer of 0 by 0 on the first request, where findWindowBuffer adds nothing. The
// reference survives the adding of other windows, but not the erasing of this entry.
WindowBuffer& GLRegistry::windowBuffer(HWND window) {
    return windowBuffers_[window];
}

WindowBuffer* GLRegistry::findWindowBuffer(HWND window) {
    auto it = windowBuffers_.find(window);
    return it == windowBuffers_.end() ? nullptr : &it->second;
}

// Formats of memory device contexts that GDI no longer knows are dropped as well.
void GLRegistry::forgetDeadWindows() {
    auto& windows = win::WindowManager::instance();
    std::erase_if(windowBuffers_, [&](const auto& entry) { return !windows.find(entry.first); });
    std::erase_if(windowFormats_, [&](const auto& entry) { return !windows.find(entry.first); });
    std::erase_if(memoryFormats_, [&](const auto& entry) { return !deviceContext(entry.first); });
}

HPBUFFERARB GLRegistry::addPbuffer(std::unique_ptr<Pbuffer> pbuffer) {
    const std::uintptr_t key = ++nextHandle_;
    pbuffer->handle = reinterpret_cast<HPBUFFERARB>(key);
    pbuffers_[key] = std::move(pbuffer);
    return reinterpret_cast<HPBUFFERARB>(key);
}

Pbuffer* GLRegistry::pbuffer(HPBUFFERARB handle) const {
    auto it = pbuffers_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == pbuffers_.end() ? nullptr : it->second.get();
}

Pbuffer* GLRegistry::pbufferOfDC(HDC dc) const {
    // A pbuffer whose device context was released holds null, so a null argument would otherwise
    // match it.
    if (!dc) return nullptr;
    for (const auto& [key, p] : pbuffers_)
        if (p->dc == dc) return p.get();
    return nullptr;
}

std::unique_ptr<Pbuffer> GLRegistry::removePbuffer(HPBUFFERARB handle) {
    auto it = pbuffers_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == pbuffers_.end()) return nullptr;
    std::unique_ptr<Pbuffer> p = std::move(it->second);
    pbuffers_.erase(it);
    return p;
}

std::vector<Pbuffer*> GLRegistry::pbuffers() const {
    std::vector<Pbuffer*> all;
    for (const auto& [key, p] : pbuffers_) all.push_back(p.get());
    return all;
}

HDC GLRegistry::currentDC() const {
    return currentDC_;
}
HGLRC GLRegistry::currentContext() const {
    return currentContext_;
}

void GLRegistry::setCurrent(HDC dc, HGLRC context) {
    currentDC_ = dc;
    currentContext_ = context;
}

} // namespace kinemora::gl
