// VellViewSet and VellViewSetFlat: named visibility sets of scene members, by reference and by plain name.
#include "views/VellViewSet.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

#include <string>
#include <type_traits>
#include <vector>

namespace {

// A name or a member name is one token of the whole line: longer names than the usual 255 characters are read
// whole instead of failing the line.
constexpr int kLongestToken = CommandIO::lineBufferSize;

// The length is passed explicitly, and a null data pointer is replaced by an empty literal,
// because std::string must not be built from null.
std::string textOf(const AString& text) {
    return std::string(text.data() ? text.data() : "", static_cast<size_t>(text.length()));
}

// The text between double quotes as the keyword format reads it back, whatever its length.
std::string quoted(const std::string& text) {
    // Leaves room for each character to become two: a name of 3 characters gets 8 bytes, enough
    // for 6 and the terminator. The zero fill matters, since std::string::copy writes no
    // terminator.
    std::vector<char> buffer(text.size() * 2 + 2, '\0');
    text.copy(buffer.data(), text.size());
    const int size = static_cast<int>(buffer.size());
    CommandEnabler::escapeQuotes(buffer.data(), size, size - 1);
    return std::string(buffer.data());
}

// Both arrays must hold count entries, matched by index. The first failed write ends the work with
// -1; lines already written stay.
int writeLines(CommandIO* io, const std::string& name, int count, const std::string* names, const int* values) {
    if (io->writeFormattedLine("Name \"%s\"\n", quoted(name).c_str()) != 0) return -1;
    for (int i = 0; i < count; ++i)
        if (io->writeFormattedLine("SetItem \"%s\" %d\n", quoted(names[i]).c_str(), values[i]) != 0) return -1;
    return 0;
}

// On failure out is left as it was, so callers can stop without undoing anything.
bool readName(CommandIO* io, std::string& out) {
    std::vector<char> token(kLongestToken + 1, '\0');
    if (io->readToken(token.data(), static_cast<int>(token.size())) != 0) return false;
    out.assign(token.data());
    return true;
}

// The cast is unchecked: the handler may only be registered in the keyword table of the class it
// is instantiated for, as fillKeywords does.
template <class Set>
int readSetName(CommandIO* io, CommandEnabler* object) {
    std::string name;
    if (!readName(io, name)) return -1;
    static_cast<Set*>(object)->setName(name.c_str());
    return 0;
}

template <class Set>
int readSetItem(CommandIO* io, CommandEnabler* object) {
    std::string name;
    int value = 0;
    // Both the name and the value are read before anything is added, so a line that breaks off
    // leaves the set unchanged.
    if (!readName(io, name) || io->readSwitch(&value) != 0) return -1;
    auto* set = static_cast<Set*>(object);
    // The two classes take items differently, by reference or by plain text. With if constexpr
    // only the branch that fits the class is compiled.
    if constexpr (std::is_same_v<Set, VellViewSet>) {
        set->addItem(NameRef(set->nameTable(), name.c_str()), value);
    } else {
        set->addItem(name.c_str(), value);
    }
    return 0;
}

template <class Set>
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Name", &readSetName<Set>);
    CommandEnabler::registerKeywordIn(table, "SetItem", &readSetItem<Set>);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

// ---- VellViewSet ----

VellViewSet::VellViewSet(NameTable* names) : names_(names) {}

// The copy refers to the same name table as the original; only the pointer is copied.
VellViewSet::VellViewSet(const VellViewSet& other)
    : CommandEnabler(other), names_(other.names_), name_(other.name_), items_(other.items_), values_(other.values_) {}

VellViewSet& VellViewSet::operator=(const VellViewSet& other) {
    if (this != &other) {
        names_ = other.names_;
        name_ = other.name_;
        items_ = other.items_;
        values_ = other.values_;
    }
    return *this;
}

// The table is built on the first call and then shared by all sets of this class.
NameTable* VellViewSet::keywordTable() {
    static KeywordTable keywords(&fillKeywords<VellViewSet>, 7);
    return keywords.table();
}

int VellViewSet::writeBody(CommandIO* io) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(items_.count()));
    // A reference that names nothing any more is written with an empty name.
    for (const NameRef& item : items_) names.emplace_back(item.isEmpty() ? "" : item.name());
    return writeLines(io, textOf(name_), items_.count(), names.data(), values_.data());
}

// The name table is kept, so items can be added again at once.
void VellViewSet::clear() {
    name_ = AString();
    items_.clear();
    values_.clear();
}

// Items and values are parallel arrays and must grow together. Duplicates are not looked for:
// adding an item twice gives two entries.
void VellViewSet::addItem(const NameRef& item, int value) {
    items_.append(item);
    values_.append(value);
}

const NameRef* VellViewSet::itemAt(int index) const {
    return index >= 0 && index < items_.count() ? &items_[index] : nullptr;
}

// An index out of range gives 0, which a stored 0 looks the same as; check against the item count
// where that matters.
int VellViewSet::valueAt(int index) const {
    return index >= 0 && index < values_.count() ? values_[index] : 0;
}

// The new name table has to be in place before the loop, because each plain name is turned into a
// reference within it.
void VellViewSet::assignFromFlat(const VellViewSetFlat& flat, NameTable* names) {
    clear();
    names_ = names;
    setName(flat.name());
    for (int i = 0; i < flat.itemCount(); ++i) addItem(NameRef(names_, flat.itemAt(i)), flat.valueAt(i));
}

// ---- VellViewSetFlat ----

NameTable* VellViewSetFlat::keywordTable() {
    static KeywordTable keywords(&fillKeywords<VellViewSetFlat>, 7);
    return keywords.table();
}

// Goes through the same writeLines as VellViewSet, so both classes write the same lines and read
// the same keywords.
int VellViewSetFlat::writeBody(CommandIO* io) {
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(items_.count()));
    for (const AString& item : items_) names.push_back(textOf(item));
    return writeLines(io, textOf(name_), items_.count(), names.data(), values_.data());
}

void VellViewSetFlat::clear() {
    name_ = AString();
    items_.clear();
    values_.clear();
}

// A null name is stored as an empty one, which keeps the entry and its value in step.
void VellViewSetFlat::addItem(const char* itemName, int value) {
    items_.append(AString::fromCString(itemName ? itemName : ""));
    values_.append(value);
}

const char* VellViewSetFlat::itemAt(int index) const {
    return index >= 0 && index < items_.count() ? items_[index].cString() : nullptr;
}

int VellViewSetFlat::valueAt(int index) const {
    return index >= 0 && index < values_.count() ? values_[index] : 0;
}

// An empty reference still adds an entry, with an empty name, so each item keeps its index: the
// value at 3 in the set is at 3 here.
void VellViewSetFlat::assignFromSet(const VellViewSet& set) {
    clear();
    setName(set.name());
    for (int i = 0; i < set.itemCount(); ++i) {
        const NameRef* item = set.itemAt(i);
        addItem(item && !item->isEmpty() ? item->name() : "", set.valueAt(i));
    }
}
