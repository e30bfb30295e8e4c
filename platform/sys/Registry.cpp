// Registry: a stand-in for the system registry, its keys and values kept in a keyword file of the user's.
#include "platform/sys/Registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <iterator>
#include <mutex>
#include <set>
#include <string>

#include "platform/sys/RegistryText.h"
#include "platform/sys/ReplacingSave.h"
#include "platform/sys/XdgFolders.h"

// An open key: the full path from its root, as given.
struct HKEY__ {
    std::string path;
};

namespace {

struct StoredKey {
    std::string path;                            // as first written
    std::map<std::string, RegistryValue> values; // by lower-case name
};

std::string lowered(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

class RegistryStore {
public:
    static RegistryStore& instance() {
        static RegistryStore store;
        return store;
    }

    std::mutex mutex;
    std::set<HKEY> openKeys;

    // Looked up at every use, so a change of HOME or XDG_CONFIG_HOME takes effect at once.
    const std::string& filePath() {
        std::string config;
        std::string path = specialFolderPath(CSIDL_APPDATA, config) ? config + "/Orvalis/Registry" : "";
        if (path != path_) {
            path_ = path;
            loaded_ = false;
        }
        return path_;
    }

    // Reads the file again when it changed on disk since the last look, so other processes' writes are seen.
    void refresh() {
        struct stat st {};
        const std::string& path = filePath();
        const bool exists = !path.empty() && stat(path.c_str(), &st) == 0;
        const long long stamp =
            exists ? static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec : -1;
        if (loaded_ && stamp == stamp_ && (!exists || st.st_size == size_)) return;
        keys_.clear();
        loaded_ = true;
        stamp_ = stamp;
        size_ = exists ? st.st_size : -1;
        if (exists) parse(path);
    }

    StoredKey* find(const std::string& path) {
        const auto it = keys_.find(lowered(path));
        return it == keys_.end() ? nullptr : &it->second;
    }

    StoredKey& create(const std::string& path) {
        StoredKey& key = keys_[lowered(path)];
        if (key.path.empty()) key.path = path;
        return key;
    }

    bool save() {
        const std::string& path = filePath();
        if (path.empty()) return false;
        const std::string folder = path.substr(0, path.find_last_of('/'));
        const std::string config = folder.substr(0, folder.find_last_of('/'));
        mkdir(config.c_str(), 0700);
        mkdir(folder.c_str(), 0700);
        std::string text;
        for (const auto& [lower, key] : keys_) {
            text += registryKeyLine(key.path);
            for (const auto& [name, value] : key.values) text += registryValueLine(value);
        }
        // Saved as every file is: beside the file (the one a link names), on disk before it takes its place.
        const std::string target = resolveSaveTarget(path.c_str());
        std::string temporary;
        const int descriptor = target.empty() ? -1 : createSaveTemporary(target, &temporary);
        if (descriptor < 0) return false;
        bool written = true;
        for (size_t done = 0; written && done < text.size();) {
            const ssize_t n = ::write(descriptor, text.data() + done, text.size() - done);
            written = n > 0;
            done += written ? static_cast<size_t>(n) : 0;
        }
        if (::close(descriptor) != 0 || !written) {
            std::remove(temporary.c_str());
            return false;
        }
        if (finishSave(temporary, target) != 0) return false;
        loaded_ = false; // take the new stamp on the next look
        return true;
    }

private:
    void parse(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        StoredKey* current = nullptr;
        parseRegistryText(
            text, [this, &current](const std::string& keyPath) { current = &create(keyPath); },
            [&current](const RegistryValue& value) { current->values[lowered(value.name)] = value; });
    }

    std::map<std::string, StoredKey> keys_; // by lower-case path
    std::string path_;
    bool loaded_ = false;
    long long stamp_ = -1;
    long long size_ = -1;
};

const char* rootName(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    return nullptr;
}

// The full path of parent + sub-key, or false for a parent that is neither a root nor an open key.
bool fullPath(RegistryStore& store, HKEY parent, const char* subKey, std::string& out) {
    if (const char* root = rootName(parent)) {
        out = root;
    } else if (store.openKeys.count(parent) != 0) {
        out = parent->path;
    } else {
        return false;
    }
    std::string sub = subKey != nullptr ? subKey : "";
    while (!sub.empty() && sub.front() == '\\') sub.erase(sub.begin());
    while (!sub.empty() && sub.back() == '\\') sub.pop_back();
    if (!sub.empty()) out += "\\" + sub;
    return true;
}

HKEY openHandle(RegistryStore& store, const std::string& path) {
    HKEY key = new HKEY__{path};
    store.openKeys.insert(key);
    return key;
}

} // namespace

LONG RegOpenKeyExA(HKEY parent, const char* subKey, DWORD, REGSAM, PHKEY result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    RegistryStore& store = RegistryStore::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    std::string path;
    if (!fullPath(store, parent, subKey, path)) return ERROR_INVALID_HANDLE;
    store.refresh();
    const StoredKey* key = store.find(path);
    // The roots always exist, and so does an open key itself (an empty sub-key).
    const std::string base = rootName(parent) != nullptr ? rootName(parent) : parent->path;
    if (key == nullptr && lowered(path) != lowered(base)) return ERROR_FILE_NOT_FOUND;
    *result = openHandle(store, key != nullptr ? key->path : path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyA(HKEY parent, const char* subKey, PHKEY result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    RegistryStore& store = RegistryStore::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    std::string path;
    if (!fullPath(store, parent, subKey, path)) return ERROR_INVALID_HANDLE;
    store.refresh();
    if (store.find(path) == nullptr) {
        // Every key above the new one exists as well.
        for (size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1)) {
            store.create(path.substr(0, slash));
        }
        store.create(path);
        if (!store.save()) return ERROR_CANTWRITE;
    }
    *result = openHandle(store, store.find(path) != nullptr ? store.find(path)->path : path);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    RegistryStore& store = RegistryStore::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (store.openKeys.count(key) == 0) return ERROR_INVALID_HANDLE;
    store.refresh();
    const StoredKey* stored = store.find(key->path);
    if (stored == nullptr) return ERROR_FILE_NOT_FOUND;
    const auto it = stored->values.find(lowered(name != nullptr ? name : ""));
    if (it == stored->values.end()) return ERROR_FILE_NOT_FOUND;
    const RegistryValue& value = it->second;
    if (type != nullptr) *type = value.type;
    const DWORD needed = value.type == REG_DWORD ? sizeof(DWORD) : static_cast<DWORD>(value.text.size() + 1);
    if (data == nullptr) {
        if (size != nullptr) *size = needed;
        return ERROR_SUCCESS;
    }
    if (size == nullptr) return ERROR_INVALID_PARAMETER;
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (value.type == REG_DWORD) {
        std::memcpy(data, &value.number, sizeof(DWORD));
    } else {
        std::memcpy(data, value.text.c_str(), needed);
    }
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (type != REG_SZ && type != REG_DWORD) return ERROR_INVALID_PARAMETER;
    if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
    if (type == REG_DWORD && size < sizeof(DWORD)) return ERROR_INVALID_PARAMETER;
    RegistryStore& store = RegistryStore::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (store.openKeys.count(key) == 0) return ERROR_INVALID_HANDLE;
    store.refresh();
    RegistryValue value;
    value.name = name != nullptr ? name : "";
    value.type = type;
    if (type == REG_DWORD) {
        std::memcpy(&value.number, data, sizeof(DWORD));
    } else {
        // The text ends at its first NUL or at the given size, whichever comes first.
        const char* text = reinterpret_cast<const char*>(data);
        value.text.assign(text, size != 0 ? strnlen(text, size) : 0);
    }
    StoredKey& stored = store.create(key->path);
    stored.values[lowered(value.name)] = value;
    return store.save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegCloseKey(HKEY key) {
    if (rootName(key) != nullptr) return ERROR_SUCCESS;
    RegistryStore& store = RegistryStore::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    if (store.openKeys.erase(key) == 0) return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

const char* registryFilePath() {
    RegistryStore& store = RegistryStore::instance();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.filePath().c_str();
}
