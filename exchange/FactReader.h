#pragma once
// The FACT reader: the chunks of a FACT file, one after the other, into imported-geometry objects, one per
// group (GRUP form) and a "FACT default" object for geometry outside any group. The newest group receives every
// chunk that follows; the child counts of the group headers only decide when a group is done. Every read stays
// inside the file, and element records stay inside their chunk: records that do not fit or name a vertex the
// group does not hold are skipped and counted in one note.

#include "exchange/ByteCursor.h"
#include "foundation/DynArray.h"
#include "foundation/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

class BusyCursor;
class ExchangeNotes;
class Object;
class ObjectP;
class SceneMember;

class FactReader {
public:
    static constexpr int kCursorChunks = 1000;
    static constexpr size_t kInfoSize = 858, kLinkSize = 522, kStructureSize = 144, kAttributeSize = 58;

    // Makes the default object under `target` and appends it to `objects`.
    FactReader(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes,
               BusyCursor* cursor);

    // Reads the chunks of the file until its end, or until a chunk is cut short; then finishes the objects.
    void read(const uint8_t* data, size_t size);

    // What reading the file would make, found by walking its chunks as read() does without making anything: the
    // default object and one object per group, one material per attribute chunk.
    struct Made {
        long objects = 1, materials = 0;
    };
    static Made countMade(const uint8_t* data, size_t size);

private:
    struct GroupEntry {
        ObjectP* object = nullptr;
        int32_t vertexCount = 0, elementCount = 0, remainingChildren = 0;
    };

    // False when the chunk could not be read whole: the file ends inside it.
    bool dispatch(const char* id, uint32_t length, ByteCursor& file);
    void newGroup();
    bool readInfo(ByteCursor& file);
    bool readStructure(ByteCursor& file);
    bool readAttributes(uint32_t length, ByteCursor& file);
    void readPositions(ByteCursor chunk, bool doubles);
    void readNormals(ByteCursor chunk);
    void readElements(ByteCursor chunk);
    // The point, or (0, 0, 0) counted as unreadable when a coordinate is not finite or out of range.
    Vector3 finitePoint(const Vector3& p);
    // The scene's name for a name of the file (made unique).
    std::string sceneName(const std::string& name) const;
    void finish();
    ObjectP* top() const { return stack_.back().object; }

    const char* path_;
    SceneMember* target_;
    DynArray<Object*>& objects_;
    ExchangeNotes* notes_;
    BusyCursor* cursor_;
    std::vector<GroupEntry> stack_;
    std::vector<ObjectP*> made_;
    int groupCounter_ = 1;
    long skippedRecords_ = 0, unreadableValues_ = 0, lengthsPastTheFile_ = 0;
};
