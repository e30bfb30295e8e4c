#pragma once
// The Cinema 4D release 5 chunk reader: the materials and polygon objects of a .c4d document, read from memory.
// Every chunk is measured against the bytes its parent holds, every count against the bytes of its chunk and
// every corner and material number against what was read, so a damaged file never reads outside itself nor asks
// for more memory than it holds. What a damaged file loses is reported once per kind in the notes.

#include "exchange/ByteCursor.h"
#include "exchange/GroupedMeshData.h"
#include "foundation/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

class BusyCursor;
class ExchangeNotes;

struct C4DMaterialRecord {
    std::string name;
    float r = 0, g = 0, b = 0;
    float transparency = 0;
    // The specular channel's f (1 - sharpness / 200) and brightness.
    float f = 0, brightness = 0;
};

struct C4DObjectRecord {
    std::string name;
    GroupedMeshData mesh;
    // The header's origin and axis rows, translation, scale and rotation, in scene coordinates.
    Vector3 origin, xAxis{1, 0, 0}, yAxis{0, 1, 0}, zAxis{0, 0, 1};
    Vector3 translate, scale{1, 1, 1}, rotate;
    bool hasHeader = false;
    uint32_t materialNumber = 0;
};

class C4DReader {
public:
    static constexpr int kCursorChunks = 20;

    C4DReader(ExchangeNotes* notes, BusyCursor* cursor) : notes_(notes), cursor_(cursor) {}

    // Reads the document when it begins "MC50", a word, "DOK5" and a version of 5000 or more, and answers true;
    // false for anything else, which is not read.
    bool read(const uint8_t* data, size_t size);

    std::vector<C4DMaterialRecord> materials;
    std::vector<C4DObjectRecord> objects;

private:
    struct Damage {
        long droppedPolygons = 0, shortCounts = 0, strayMaterials = 0, unreadableNumbers = 0;
    };

    // The next chunk of `parent`: false at its end marker or when no whole header is left. The content is cut to
    // the bytes the parent holds.
    bool nextChunk(ByteCursor& parent, uint32_t& id, ByteCursor& content);
    void readMaterial(ByteCursor content);
    void readObject(ByteCursor content);
    void readHeader(ByteCursor content, C4DObjectRecord& object);
    void readPoints(ByteCursor content, C4DObjectRecord& object);
    void readTexCoords(ByteCursor content, C4DObjectRecord& object);
    void readPolygons(ByteCursor content, C4DObjectRecord& object, int corners, int width);
    // The u32 count of a list of `entrySize`-byte entries that follows `skip` bytes, cut to the entries there are.
    uint32_t listCount(ByteCursor& content, size_t skip, size_t entrySize);
    Vector3 vector(ByteCursor& content, double sx, double sy, double sz);
    float finite(float value);
    void reportDamage();

    ExchangeNotes* notes_;
    BusyCursor* cursor_;
    Damage damage_;
};

// A u16 length and that many bytes, cut to the bytes there are.
bool readC4DText(ByteCursor& in, std::string& text);
