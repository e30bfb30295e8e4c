#pragma once
// The LightWave object chunk reader: the layers (LWO2) or point lists (LWOB), tags and surfaces of an .lwo file,
// read from memory. Every chunk is measured against the bytes its form holds, every count against the bytes of
// its chunk, and every index against what was read before it, so a damaged file never reads outside itself nor
// asks for more memory than it holds. What a damaged file loses is reported once per kind in the notes.

#include "exchange/ByteCursor.h"
#include "exchange/ImportObjectRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class BusyCursor;
class ExchangeNotes;

// A surface as read: the starting values stay where the file gives none.
struct LwoSurface {
    std::string name;
    bool hasColor = false;
    float r = 0, g = 0, b = 0;
    float diffuse = 1, reflectivity = 0, sharpness = 50, specular = 1, transparency = 0;
};

class LwoReader {
public:
    enum class Version { None, LWOB, LWO2 };
    static constexpr int kCursorChunks = 200;

    LwoReader(ExchangeNotes* notes, BusyCursor* cursor) : notes_(notes), cursor_(cursor) {}

    // Reads the file when it is one "FORM" of type "LWO2" or "LWOB" and answers true; false for anything else,
    // which is not read.
    bool read(const uint8_t* data, size_t size);

    Version version() const { return version_; }
    // The type of the file's FORM as read ("LWO3" for a version the reader does not know), empty when none.
    const std::string& formType() const { return formType_; }

    std::vector<ImportObjectRecord> records;
    // The tag (LWO2) or surface (LWOB) names in file order: a polygon's group is its position here.
    std::vector<std::string> tags;
    std::vector<LwoSurface> surfaces;

private:
    struct Damage {
        long droppedPolygons = 0, strayPolygonNumbers = 0, strayTags = 0, strayMapPoints = 0, clippedChunks = 0;
        long unreadableNumbers = 0;
    };

    void readChunk(const char* id, ByteCursor content);
    void readPoints(ByteCursor content);
    void readLayer(ByteCursor content);
    void readPolygons(ByteCursor content);
    // One polygon's corners; false when the chunk ends inside it.
    bool readCorners(ByteCursor& content, int count, std::vector<int32_t>& corners);
    void addPolygon(const std::vector<int32_t>& corners, int group);
    void readPolygonTags(ByteCursor content);
    void readTextureMap(ByteCursor content);
    void readTags(ByteCursor content);
    void readSurface(ByteCursor content);
    void readSurfaceValue(const char* id, ByteCursor value, LwoSurface& surface);
    float finite(float value);
    // Gives every record's faces the texture coordinates of their points, when the record has one per point.
    void shareTexCoords();
    void reportDamage();

    ExchangeNotes* notes_;
    BusyCursor* cursor_;
    Version version_ = Version::None;
    std::string formType_;
    long chunkCount_ = 0;
    // Per polygon number of the current record's file: its face, or -1 when it was dropped.
    std::vector<int32_t> faceOfPolygon_;
    std::vector<int32_t> corners_;
    Damage damage_;
};
