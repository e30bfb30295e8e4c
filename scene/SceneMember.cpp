// SceneMember: base of everything a scene holds.
#include "scene/SceneMember.h"

#include "foundation/CommandIO.h"
#include "scene/OutputPort.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>

namespace {

// Member names live in 256-byte buffers everywhere; longer texts are cut rather than refused.
void copyName(char (&out)[256], const char* text) {
    std::snprintf(out, sizeof out, "%s", text ? text : "");
}

void sanitizeName(char* text) {
    SceneMember::sanitizeMemberName(text);
}

// Makes the text a name that no entry of the scene's table holds. The unique-name step leaves built-in names
// ('|') alone, so those get the dot-and-number suffix here; a rename to a held name would take it over.
void makeFreeName(SceneX* scene, char (&text)[256]) {
    scene->makeUniqueName(text);
    if (scene->nameTable().find(text) == nullptr) return;
    char base[241];
    std::snprintf(base, sizeof base, "%s", text);
    for (unsigned counter = 1;; ++counter) {
        std::snprintf(text, sizeof text, "%s.%u", base, counter);
        if (scene->nameTable().find(text) == nullptr) return;
    }
}

} // namespace

SceneMember::SceneMember(SceneX* scene, int kind, const char* name) : scene_(scene), kind_(kind) {
    char buffer[256];
    copyName(buffer, name);
    nameRef_ = NameRef(&scene->nameTable(), buffer, this);
    scene->addMember(this, kind);
}

SceneMember::SceneMember(SceneX* target, SceneMember* source, int mode)
    : scene_(target), kind_(source->kind_), exportMark_(source->exportMark_) {
    char buffer[256];
    copyName(buffer, source->name());
    NameTable& table = target->nameTable();
    nameRef_ = NameRef(&table, buffer, nullptr); // provisional: names the text, bound to nothing yet
    if (buffer[0] == '|') mode = 0;

    bool takeOver = mode == 0 || mode == 4;
    bool keepBoth = mode == 1 || mode == 2 || mode == 3 || mode == 5;
    if (!takeOver && !keepBoth) return; // unknown modes leave only the provisional reference

    // Taking over a name that another member of the target still holds would steal its binding and leave this
    // copy out of the lists; both members are kept intact by giving the copy a unique variant instead.
    if (nameRef_.target() != nullptr) {
        target->makeUniqueName(buffer);
    }
    nameRef_ = NameRef(&table, buffer, this);
    target->addMember(this, kind_);
}

SceneMember::~SceneMember() {
    scene_->removeMember(this, kind_);
    // The name stays in the table while other references hold it; they now resolve to no member.
    nameRef_.resolve();
    if (NameEntry* entry = nameRef_.entry(); entry && entry->value == this) scene_->nameTable().clearValue(entry);
}

int SceneMember::writeBody(CommandIO* io) {
    char quoted[256];
    copyName(quoted, name());
    CommandEnabler::escapeQuotes(quoted);
    io->writeFormattedLine("name \"%s\"\n", quoted);
    return 0;
}

// Characters that would break the quoted file form or the display of a name become underscores.
void SceneMember::sanitizeMemberName(char* text) {
    for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
        if (*p < 32 || *p == 127 || *p == '\\' || *p == '"') *p = '_';
    }
}

void SceneMember::setKindCode(int kind) {
    kind_ = kind;
}
void SceneMember::hookA(void*) {}
bool SceneMember::queryB(void*) {
    return true;
}
bool SceneMember::isEquivalentTo(SceneMember*) {
    return true;
}
void SceneMember::setExportMark(uint8_t value) {
    exportMark_ = value;
}
void SceneMember::setKeep(uint8_t value) {
    keep_ = value;
}
void SceneMember::linkPorts() {}
void SceneMember::pushSettings() {}

const char* SceneMember::name() {
    return nameRef_.name();
}

int SceneMember::rename(const char* text) {
    char buffer[256];
    copyName(buffer, text);
    sanitizeName(buffer);
    if (std::strcmp(buffer, name()) == 0) return 0;
    NameTable& table = scene_->nameTable();
    int result = table.rename(nameRef_.entry(), buffer);
    nameRef_.resolve();
    return result;
}

// Inputs downstream keep what they learnt by following a member's name to one of its ports for as long as the
// names' binding generation stands, so every change of a port table moves it on.
void SceneMember::registerPort(OutputPort* port) {
    NameTable::noteBindingChange();
    ports_.enter(port);
}

void SceneMember::unregisterPort(OutputPort* port) {
    NameTable::noteBindingChange();
    ports_.remove(port);
}

OutputPort* SceneMember::findPort(const char* portName) const {
    return findPort(portName, portNameHash(portName));
}

OutputPort* SceneMember::findPort(const char* portName, uint32_t hash) const {
    return ports_.find(portName, hash);
}

bool SceneMember::isTransformable() const {
    return kind_ == kMemberObject || kind_ == kMemberLight || kind_ == kMemberCamera || kind_ == kMemberGroup;
}

bool SceneMember::isSelected() {
    return scene_->isSelected(this);
}

bool SceneMember::isPrimarySelected() {
    return scene_->selectionCount() > 0 && scene_->selectionAt(0) == this;
}

void SceneMember::registerNameKeyword(NameTable& table) {
    registerKeywordIn(table, "name", &SceneMember::readNameKeyword);
}

int SceneMember::readNameKeyword(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) < 0) return -1;
    return adoptReadName(static_cast<SceneMember*>(object), token);
}

int SceneMember::adoptReadName(SceneMember* member, char* token) {
    // Clean the text before testing whether it is taken, so that two names that only differ in characters the
    // rename replaces cannot end up as one name.
    sanitizeName(token);
    // An empty name could not be told from an empty link to a member, which every link writes as "": the
    // member keeps the name the reader made up for it.
    if (token[0] == '\0') return 0;

    SceneX* scene = member->scene();
    member->setProvisionalName(false);
    NameRef probe(&scene->nameTable(), token, nullptr);
    auto* holder = static_cast<SceneMember*>(probe.target());
    // The member may already carry the name: the reader's provisional name is the one that was stored.
    if (holder == member) return 0;
    // A name made up by the reader for a member without a "name" line gives way to the stored one.
    if (holder != nullptr && holder->hasProvisionalName()) {
        char moved[256];
        std::snprintf(moved, sizeof moved, "%s", token);
        makeFreeName(scene, moved);
        holder->rename(moved);
        holder = nullptr;
    }
    if (holder != nullptr) {
        // Leave room for the marker and the dot-and-number suffix inside the 255 characters of a name.
        char unique[256];
        std::snprintf(unique, sizeof unique, "%.228s_DUPLICATE_FOUND", token);
        makeFreeName(scene, unique);
        member->rename(unique);
        return 0;
    }
    member->rename(token);
    return 0;
}
