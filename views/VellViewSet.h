// A view set: a named list of scene members, each with the display and lock bits the Object List panel stored
// for it. The members are held by name references of the current scene, so that a renamed member stays in the
// set; VellViewSetFlat holds the same content with plain names, for records that live outside any scene.
#pragma once

#include "foundation/AString.h"
#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"

class NameTable;
class VellViewSetFlat;

class VellViewSet : public CommandEnabler {
public:
    // Names acquired while reading go into this table (the current scene's); without one they name nothing.
    explicit VellViewSet(NameTable* names = nullptr);
    VellViewSet(const VellViewSet& other);
    VellViewSet& operator=(const VellViewSet& other);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellViewSet"; }

    void clear();
    void setName(const char* text) { name_ = AString::fromCString(text ? text : ""); }
    const char* name() const { return name_.cString(); }
    void addItem(const NameRef& item, int value);
    int itemCount() const { return items_.count(); }
    // Null out of range.
    const NameRef* itemAt(int index) const;
    // 0 out of range.
    int valueAt(int index) const;
    // Each flat name becomes a reference in the name table (the current scene's).
    void assignFromFlat(const VellViewSetFlat& flat, NameTable* names);
    NameTable* nameTable() const { return names_; }

private:
    NameTable* names_;
    AString name_;
    DynArray<NameRef> items_;
    DynArray<int> values_;
};

class VellViewSetFlat : public CommandEnabler {
public:
    VellViewSetFlat() = default;
    VellViewSetFlat(const VellViewSetFlat& other) = default;
    VellViewSetFlat& operator=(const VellViewSetFlat& other) = default;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellViewSetFlat"; }

    void clear();
    void setName(const char* text) { name_ = AString::fromCString(text ? text : ""); }
    const char* name() const { return name_.cString(); }
    void addItem(const char* itemName, int value);
    int itemCount() const { return items_.count(); }
    // Null out of range.
    const char* itemAt(int index) const;
    int valueAt(int index) const;
    // Each reference is written by the name it carries now; one that names nothing gives "".
    void assignFromSet(const VellViewSet& set);

private:
    AString name_;
    DynArray<AString> items_;
    DynArray<int> values_;
};
