#pragma once
// The 3D Studio chunk reader: the meshes and materials of a .3ds file, read from memory. One function per
// chunk kind; each reads only inside its own chunk, whose length was measured against its parent's bytes, so
// a damaged length or count never reads outside the file and never asks for more memory than the file holds.
// What a damaged file loses is counted and reported once per kind in the notes; the reading goes on.

#include "exchange/ByteCursor.h"
#include "exchange/ImportObjectRecord.h"
#include "foundation/Matrix4.h"
#include "foundation/RGBAColor.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class BusyCursor;
class ExchangeNotes;

// A material entry as read: the defaults stay where the file gives no value.
struct Material3DS {
    std::string name = "unknown";
    RGBAColor diffuse{0, 0, 0, 1};
    float shininess = 0;
    float transparency = 0;
};

// A texture coordinate brought into 0..1 as 3D Studio tiles it: above 1 it loses whole units down to at most 1,
// below 0 it gains them up to at least 0 (1.25 gives 0.25, -0.25 gives 0.75, 1 stays 1); a value beyond 1e10
// either way counts as 0.
double wrapTexCoord3DS(double value);

class File3DS {
public:
    // Chunks nested deeper than this are passed over: no file that a program writes comes near it.
    static constexpr int kMaxDepth = 32;
    static constexpr int kCursorChunks = 50;

    File3DS(ExchangeNotes* notes, BusyCursor* cursor) : notes_(notes), cursor_(cursor) {}

    // Reads the file's first chunk when it is a 3D Studio file's (main, editor or other top-level data) and
    // answers true; false for anything else, which is not read.
    bool read(const uint8_t* data, size_t size);

    std::vector<ImportObjectRecord> records;
    // One per record, from its local axes; kept, not applied.
    std::vector<Matrix4> matrices;
    std::vector<Material3DS> materials;
    // The names of the materials read, in order: a face material group names its material by them.
    std::vector<std::string> materialNames;

private:
    struct Damage {
        long droppedFaces = 0, clippedChunks = 0, shortLists = 0, deepChunks = 0, strayFaceNumbers = 0;
        long unreadableNumbers = 0;
    };

    // The next chunk inside `parent`: its identifier and content (its length measured against the parent's
    // bytes). False when the parent holds no further whole header.
    bool nextChunk(ByteCursor& parent, uint16_t& id, ByteCursor& content);
    void readChunk(uint16_t id, ByteCursor content, int depth);
    void readEditor(ByteCursor content, int depth);
    void readNamedObject(ByteCursor content, int depth);
    void readTriangleMesh(ByteCursor content, int depth);
    void readPointList(ByteCursor content);
    void readFaceList(ByteCursor content, int depth);
    // The point, or (0, 0, 0) counted as unreadable when a coordinate is not finite.
    Vector3 finitePoint(const Vector3& p);
    void readFaceMaterials(ByteCursor content);
    void readTexCoords(ByteCursor content);
    void readLocalAxes(ByteCursor content);
    void readMaterialLibrary(ByteCursor content, int depth);
    void readMaterialEntry(ByteCursor content, int depth);
    void readColor(ByteCursor content, int depth, RGBAColor& color);
    void readPercentage(ByteCursor content, int depth, float& value);
    // Drops the faces of the finished mesh that name a point or texture coordinate it does not hold.
    void checkFaces(ImportObjectRecord& record);
    // The u16 count of a list of `entrySize`-byte entries, cut to the entries the chunk holds.
    int listCount(ByteCursor& content, size_t entrySize);
    bool tooDeep(int depth);
    void reportDamage();

    ExchangeNotes* notes_;
    BusyCursor* cursor_;
    long chunkCalls_ = 0;
    std::string objectName_;
    bool inMesh_ = false;
    std::unordered_map<std::string, int> materialIndex_;
    Damage damage_;
};
