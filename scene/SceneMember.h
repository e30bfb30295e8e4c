#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "foundation/NameTable.h"
#include "scene/MemberKind.h"
#include "scene/PortName.h"
#include "scene/PortTable.h"

#include <cstdint>

class CommandIO;
class OutputPort;
class SceneX;

// Base of everything a scene holds. The member's name is a counted reference into its scene's name table whose
// entry is bound to the member, so other members can refer to it by name before it exists and after renames.
class SceneMember : public CommandEnabler {
public:
    static constexpr int kMaxNameLength = 255;
    // Bucket count of the classes' keyword tables.
    static constexpr int kKeywordTableBuckets = 4093;

    SceneMember(SceneX* scene, int kind, const char* name);
    // Copy into another scene; mode chooses how the name is taken (see the scene's copy modes).
    SceneMember(SceneX* target, SceneMember* source, int mode);
    ~SceneMember() override;

    SceneMember(const SceneMember&) = delete;
    SceneMember& operator=(const SceneMember&) = delete;

    int writeBody(CommandIO* io) override;

    virtual void setKindCode(int kind);
    virtual int memberKind() const = 0;
    virtual void hookA(void* argument);
    virtual bool queryB(void* argument);
    virtual bool isEquivalentTo(SceneMember* other);
    virtual int rename(const char* text);
    virtual void setExportMark(uint8_t value);
    virtual void markUsed() = 0;
    virtual void setKeep(uint8_t value);
    virtual void linkPorts();
    virtual void pushSettings();

    const char* name();
    NameRef& nameRef() { return nameRef_; }
    // Asks the cache ahead for the name's entry, for walks that bind or read the names of thousands of members.
    void prefetchName() const { nameRef_.prefetchEntry(); }
    SceneX* scene() const { return scene_; }
    int kindCode() const { return kind_; }

    // Enters the port under its name; a port entered before under that name is replaced.
    void registerPort(OutputPort* port);
    // Room for this many ports in all, for a member about to make a block of them.
    void expectPorts(int count) { ports_.reserve(count); }
    // Called by a port's destructor so that the table never holds a destroyed port.
    void unregisterPort(OutputPort* port);
    OutputPort* findPort(const char* name) const;
    // The same with the name's hash (portNameHash) at hand.
    OutputPort* findPort(const char* name, uint32_t hash) const;
    int portCount() const { return ports_.count(); }
    // Moves whenever one of the member's own ports takes other settings or changes its dirty mark: a member that
    // remembers the count can tell that its ports stand as it last found them without visiting them.
    uint64_t portChanges() const { return portChanges_; }
    void notePortChange() { ++portChanges_; }

    void setMark(uint8_t value) { mark_ = value; }
    bool isMarked() const { return mark_ != 0; }
    uint8_t mark() const { return mark_; }
    uint8_t keep() const { return keep_; }
    uint8_t exportMark() const { return exportMark_; }
    // Set while the member carries the name the scene reader made up for it before its "name" line: a name read
    // from the file wins over such a name.
    bool hasProvisionalName() const { return provisionalName_; }
    void setProvisionalName(bool on) { provisionalName_ = on; }

    bool isTransformable() const;
    bool isSelected();
    bool isPrimarySelected();
    bool isBuiltIn() { return name()[0] == '|'; }

    // Replaces characters below 32, 127, backslash and double quote by underscores, in place.
    static void sanitizeMemberName(char* text);

    // Registers the duplicate-aware "name" handler in a class's keyword table.
    static void registerNameKeyword(NameTable& table);
    static int readNameKeyword(CommandIO* io, CommandEnabler* object);
    // What the "name" handler does with the name it read (at most 255 characters; cleaned in place).
    static int adoptReadName(SceneMember* member, char* token);

protected:
    // Marks this member used; the common first step of every markUsed.
    void setUsedMark() { mark_ = 1; }

private:
    NameRef nameRef_;
    SceneX* scene_;
    int kind_;
    uint8_t mark_ = 0;
    uint8_t keep_ = 0;
    PortTable ports_;
    uint64_t portChanges_ = 0;
    uint8_t exportMark_ = 1;
    bool provisionalName_ = false;
};
