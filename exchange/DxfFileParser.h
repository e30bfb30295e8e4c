#pragma once
// Reads ASCII DXF text into DxfFileData: pairs of a group code line and a value line, where a carriage return,
// a line feed or both end a line. Only 3DFACE entities of the ENTITIES section are kept: codes 10-13, 20-23 and
// 30-33 give their corners (x, -z, y in the scene's axes), 8 their layer and 62 their colour number; every other
// code's value is passed over. Twelve coordinates make a face; a face that begins while the previous one lacks
// coordinates (or has too many), and a file that ends with coordinates due or inside ENTITIES, are damage.
// Any other entity ends the face before it, so its coordinates never count against one; it is counted by type
// (the records that belong to one, VERTEX, SEQEND and ATTRIB, with it) and the read goes on.

#include "exchange/DxfFileData.h"
#include "foundation/RGBAColor.h"

#include <cstddef>
#include <string>

class BusyCursor;

// Turns a requested colour material ("DXF color " and the number's text) into the name of the material the
// layer takes; the importer makes the scene's materials through it.
class DxfMaterialMaker {
public:
    virtual std::string makeMaterial(const std::string& name, const RGBAColor& color) = 0;

protected:
    ~DxfMaterialMaker() = default;
};

class DxfFileParser {
public:
    static constexpr int kCursorCodes = 5000;
    static constexpr int kCoordinatesPerFace = 12;

    DxfFileParser(DxfFileData& data, DxfMaterialMaker& materials, BusyCursor* cursor = nullptr)
        : data_(data), materials_(materials), cursor_(cursor) {}

    // 0, or -1 for a damaged file.
    int parse(const char* text, size_t size);

private:
    bool nextLine(const char*& begin, const char*& end);
    void addPendingFace();
    // A new entity of ENTITIES: the face before it is complete (added) or the file is damaged.
    bool endPendingFace();
    void readColor(const std::string& value);
    int currentLayer();

    DxfFileData& data_;
    DxfMaterialMaker& materials_;
    BusyCursor* cursor_;
    const char* text_ = nullptr;
    const char* textEnd_ = nullptr;
    bool inSection_ = false, inEntities_ = false, faceBegun_ = false;
    int coordinatesDue_ = 0;
    int layer_ = -1;
    Vector3 corners_[4];
};

// A DXF real: the number the text begins with after blanks, 0 when it holds none (or none a float can hold).
double readDXFReal(const char* begin, const char* end);
// The text after its leading blanks and tabs.
const char* skipBlanks(const char* begin, const char* end);
