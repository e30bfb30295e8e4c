// The registry of compiled resource tables and the look-up of strings, accelerators and dialogs by id.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win/CompiledResources.h"
#include "platform/win/HandleTable.h"
#include "platform/win/WinResources.h"
#include "platform/win/WinUser.h"

namespace kinemora::win {

namespace {

std::vector<const CompiledResources*>& tables() {
    static std::vector<const CompiledResources*> registered;
    return registered;
}

template <class T>
const T* search(int id, int CompiledResources::*count, const T* CompiledResources::*items) {
    for (const CompiledResources* table : tables())
        for (int i = 0; i < table->*count; ++i)
            if ((table->*items)[i].id == id) return &(table->*items)[i];
    return nullptr;
}

} // namespace

void registerResources(const CompiledResources& resources) {
    auto& all = tables();
    if (std::find(all.begin(), all.end(), &resources) == all.end()) all.push_back(&resources);
}

const CompiledString* findString(int id) {
    return search(id, &CompiledResources::stringCount, &CompiledResources::strings);
}
const CompiledAccelerators* findAccelerators(int id) {
    return search(id, &CompiledResources::acceleratorCount, &CompiledResources::accelerators);
}
const CompiledDialog* findDialog(int id) {
    return search(id, &CompiledResources::dialogCount, &CompiledResources::dialogs);
}
const CompiledMenu* findMenu(int id) {
    return search(id, &CompiledResources::menuCount, &CompiledResources::menus);
}
const CompiledBitmap* findBitmap(int id) {
    return search(id, &CompiledResources::bitmapCount, &CompiledResources::bitmaps);
}
const CompiledCursor* findCursor(int id) {
    return search(id, &CompiledResources::cursorCount, &CompiledResources::cursors);
}
const CompiledData* findData(int id) {
    return search(id, &CompiledResources::dataCount, &CompiledResources::data);
}

const CompiledAccelerators* acceleratorsOf(HACCEL table) {
    // An accelerator handle is the compiled table itself; only tables that are registered count.
    for (const CompiledResources* t : tables())
        for (int i = 0; i < t->acceleratorCount; ++i)
            if (reinterpret_cast<HACCEL>(const_cast<CompiledAccelerators*>(&t->accelerators[i])) == table)
                return &t->accelerators[i];
    return nullptr;
}

const CompiledCursor* compiledCursorOf(HCURSOR cursor) {
    // A cursor handle from LoadCursorA is the compiled cursor itself; only registered ones count.
    for (const CompiledResources* t : tables())
        for (int i = 0; i < t->cursorCount; ++i)
            if (reinterpret_cast<HCURSOR>(const_cast<CompiledCursor*>(&t->cursors[i])) == cursor) return &t->cursors[i];
    return nullptr;
}

namespace {

// A found resource: the bytes and their size. Handles name entries of this table.
struct FoundResource {
    const void* bytes;
    DWORD size;
};

HandleTable<FoundResource>& found() {
    static HandleTable<FoundResource> table{0x100000};
    return table;
}

} // namespace

} // namespace kinemora::win

using namespace kinemora::win;

HMODULE GetModuleHandleA(const char*) {
    // The program is one module; its handle only has to be non-null and the same everywhere.
    return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x400000));
}

HRSRC FindResourceA(HMODULE module, const char* name, UINT type) {
    return FindResourceA(module, name, MAKEINTRESOURCEA(static_cast<int>(type)));
}

HRSRC FindResourceA(HMODULE, const char* name, const char* type) {
    if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) return nullptr;
    const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    const auto kind = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(type));
    const void* bytes = nullptr;
    DWORD size = 0;
    if (kind == RT_BITMAP) {
        if (const CompiledBitmap* b = findBitmap(id)) {
            bytes = b->packedDib;
            size = b->size;
        }
    } else if (kind == RT_RCDATA) {
        if (const CompiledData* d = findData(id)) {
            bytes = d->bytes;
            size = d->size;
        }
    }
    if (!bytes) return nullptr;
    // Lookups of the same resource share one handle, so repeated finds do not grow the table.
    static std::vector<std::pair<const void*, HRSRC>> known;
    for (auto& [b, h] : known)
        if (b == bytes) return h;
    HRSRC handle = reinterpret_cast<HRSRC>(found().add(std::make_unique<FoundResource>(FoundResource{bytes, size})));
    known.emplace_back(bytes, handle);
    return handle;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    FoundResource* r = found().find(reinterpret_cast<std::uintptr_t>(resource));
    // A loaded resource is its compiled-in bytes; the handle only carries their address to LockResource.
    return r ? reinterpret_cast<HGLOBAL>(const_cast<void*>(r->bytes)) : nullptr;
}

void* LockResource(HGLOBAL data) {
    return reinterpret_cast<void*>(data);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    FoundResource* r = found().find(reinterpret_cast<std::uintptr_t>(resource));
    return r ? r->size : 0;
}

// Compiled resources live for the whole run.
BOOL FreeResource(HGLOBAL) {
    return TRUE;
}

int LoadStringA(HINSTANCE, UINT id, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    const CompiledString* s = findString(static_cast<int>(id));
    if (!s) return 0;
    const std::size_t n = std::min(std::strlen(s->text), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, s->text, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HACCEL LoadAcceleratorsA(HINSTANCE, const char* name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const CompiledAccelerators* a = findAccelerators(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
    return a ? reinterpret_cast<HACCEL>(const_cast<CompiledAccelerators*>(a)) : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE, const char* name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    if (const CompiledCursor* c = findCursor(id)) return reinterpret_cast<HCURSOR>(const_cast<CompiledCursor*>(c));
    // System cursors are shown by the display; their handles only have to differ.
    if (id >= IDC_ARROW && id <= IDC_HAND) return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(id));
    return nullptr;
}
