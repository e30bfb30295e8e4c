// InstalledFontList: the process-wide list of installed TrueType and OpenType faces that 3D text can be set in.
#include "text/InstalledFontList.h"

#include "foundation/DynArray.h"
#include "text/Font.h"
#include "text/FontFamilyNames.h"
#include "text/SfntLineMetrics.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Holds one list of font faces for the whole process, with a cache of line metrics filled on
// demand from the font files. A build turns scanned faces into entries, sorts them by menu name,
// gathers families and then swaps the result in under the lock. Lookups answer with indexes, which
// keep their meaning until the next build replaces the list. Slot i of the metrics cache belongs
// to slot i of the entries, so both are replaced together. One mutex guards them, and the slow
// work of scanning and reading files runs with it released.
struct CachedMetrics {
    bool read = false;
    bool valid = false;
    InstalledFontList::FaceMetrics metrics;
};

struct ListState {
    std::mutex lock;
    bool built = false;
    std::vector<FontEntry> entries;
    std::vector<CachedMetrics> metrics;
};

// Constructed on the first call, so the list is ready even for code that runs during static
// initialisation.
ListState& state() {
    static ListState list;
    return list;
}

// Walks the sorted list and gathers each family's faces behind its first face. A face of another kind than its
// group's first face joins the group before it when that group is of the same family, so that a family with
// TrueType and OpenType faces forms one group of each kind.
void groupFamilies(std::vector<FontEntry>& entries) {
    int head = -1, previousHead = -1;
    std::string prefix, previousPrefix;
    for (int i = 0; i < int(entries.size()); ++i) {
        FontEntry& entry = entries[i];
        bool sameFamily = head >= 0 && !prefix.empty() && entry.sortName.compare(0, prefix.size(), prefix) == 0;
        if (sameFamily && entry.kind == entries[head].kind) {
            ++entries[head].followers;
            continue;
        }
        if (sameFamily && previousHead >= 0 && previousPrefix.compare(0, prefix.size(), prefix) == 0) {
            // With faces of one family in the kinds 1, 2, 1, the third finds head at 1 and
            // previousHead at 0. The rotate moves it from slot 2 to slot 1, the kind 2 group
            // slides to slot 2, and head has to follow it there. Entry 0 then counts one follower.
            std::rotate(entries.begin() + head, entries.begin() + i, entries.begin() + i + 1);
            ++head;
            ++entries[previousHead].followers;
            continue;
        }
        previousHead = head;
        previousPrefix = prefix;
        head = i;
        prefix = familyOf(entry.sortName, true);
    }
}

bool readFaceMetrics(const FontEntry& entry, InstalledFontList::FaceMetrics* metrics) {
    SfntLineMetrics line;
    if (!readSfntLineMetrics(entry.file, entry.faceIndex, &line)) return false;
    metrics->unitsPerEm = line.unitsPerEm;
    // Screen text sets its line box from the OS/2 clipping extents where the font has them.
    metrics->ascender = line.hasWinExtents ? line.winAscent : line.ascender;
    // The win descent is already positive downwards, while the other descender is negative below
    // the baseline: -512 becomes 512.
    metrics->descender = line.hasWinExtents ? line.winDescent : -line.descender;
    metrics->lineGap = line.lineGap > 0 ? line.lineGap : 0;
    metrics->maxAdvance = line.maxAdvance;
    DynArray<uint16_t> codes;
    // 77 is the character code of "M", the one code this temporary font is given.
    codes.append(77);
    orvalis::Font font(false, entry.kind, entry.fullName, entry.file, &codes);
    if (font.status != 0) return false;
    metrics->emAdvance = font.advanceFor(77);
    return true;
}

} // namespace

void InstalledFontList::build(bool force) {
    {
        std::lock_guard<std::mutex> guard(state().lock);
        if (state().built && !state().entries.empty() && !force) return;
    }
    // The guard above has ended by now: buildFrom locks the same mutex, which one thread may not
    // lock twice.
    buildFrom(listInstalledFaces());
}

void InstalledFontList::buildFrom(const std::vector<InstalledFace>& faces) {
    std::vector<FontEntry> entries;
    entries.reserve(faces.size());
    for (const InstalledFace& face : faces) {
        FontEntry entry;
        entry.kind = face.kind;
        entry.sequence = int(entries.size()) + 1;
        entry.file = face.file;
        entry.faceIndex = face.faceIndex;
        entry.family = face.family.empty() ? face.fullName : face.family;
        entry.weight = face.weight;
        entry.italic = face.italic;
        entry.fullName = face.fullName.substr(0, 255);
        entry.sortName = sortNameOf(entry.fullName);
        if (entry.fullName.empty()) entry.fullName = entry.sortName;
        entries.push_back(std::move(entry));
    }
    // Being stable, the sort leaves faces with equal menu names in the order of the scan.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FontEntry& a, const FontEntry& b) { return a.sortName < b.sortName; });
    groupFamilies(entries);
    std::lock_guard<std::mutex> guard(state().lock);
    state().entries = std::move(entries);
    // Fresh slots, none marked as read: the old metrics belonged to the old indexes.
    state().metrics.assign(state().entries.size(), CachedMetrics());
    state().built = true;
}

int InstalledFontList::count() {
    std::lock_guard<std::mutex> guard(state().lock);
    return int(state().entries.size());
}

const FontEntry* InstalledFontList::entryAt(int index) {
    std::lock_guard<std::mutex> guard(state().lock);
    if (index < 0 || index >= int(state().entries.size())) return nullptr;
    // The pointer leads into the list itself, so it holds until a build replaces the entries.
    return &state().entries[index];
}

int InstalledFontList::indexOfFullName(const char* name) {
    if (!name) return -1;
    std::lock_guard<std::mutex> guard(state().lock);
    const std::vector<FontEntry>& entries = state().entries;
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[i].fullName == name) return i;
    return -1;
}

int InstalledFontList::findFont(const char* name) {
    int index = indexOfFullName(name);
    if (index >= 0 || !name) return index;
    std::lock_guard<std::mutex> guard(state().lock);
    const std::vector<FontEntry>& entries = state().entries;
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[i].family == name && entries[i].weight == 400 && !entries[i].italic) return i;
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[i].family == name) return i;
    return -1;
}

bool InstalledFontList::faceMetrics(int index, FaceMetrics* metrics) {
    FontEntry entry;
    {
        std::lock_guard<std::mutex> guard(state().lock);
        if (index < 0 || index >= int(state().entries.size())) return false;
        const CachedMetrics& cached = state().metrics[index];
        if (cached.read) {
            *metrics = cached.metrics;
            return cached.valid;
        }
        // A copy, because the file is read without the lock and the list may be replaced
        // meanwhile.
        entry = state().entries[index];
    }
    FaceMetrics read;
    bool valid = readFaceMetrics(entry, &read);
    std::lock_guard<std::mutex> guard(state().lock);
    // Stores the result, a failed read included, if the index still leads to an entry with the
    // same file.
    if (index < int(state().metrics.size()) && state().entries[index].file == entry.file)
        state().metrics[index] = CachedMetrics{true, valid, read};
    *metrics = read;
    return valid;
}
