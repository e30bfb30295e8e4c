// The DXF parser: group code pairs into 3DFACE faces by layer.
#include "exchange/DxfFileParser.h"

#include "exchange/DxfColors.h"
#include "foundation/BusyCursor.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// Reads group code and value lines in pairs and gathers 3DFACE corners into a grouped mesh. parse
// drives a small state machine: a section opens, its name may mark it as ENTITIES, and inside that
// a 3DFACE starts a countdown of twelve coordinates. The next entity or the section's end closes
// the face through addPendingFace, which copies the four collected corners into the mesh. Layers
// and colour materials are recorded in the same data object as their codes arrive, and the
// countdown also serves as the test for damage.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The value without the blanks around it, for comparing with DXF names such as "SECTION".
std::string_view trimmed(const char* begin, const char* end) {
    begin = skipBlanks(begin, end);
    while (end > begin && isBlank(end[-1])) --end;
    return std::string_view(begin, static_cast<size_t>(end - begin));
}

// The integer the text begins with after blanks (0 when none); `readable` tells whether there was one.
long readInteger(const char* begin, const char* end, bool* readable = nullptr) {
    begin = skipBlanks(begin, end);
    // from_chars does not accept a leading plus sign, so one is skipped here; "+-5" keeps its plus
    // and reads as 0.
    if (begin + 1 < end && *begin == '+' && begin[1] != '-') ++begin;
    long value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (readable) *readable = result.ec == std::errc();
    return result.ec == std::errc() ? value : 0;
}

// The records that follow a POLYLINE or an INSERT as parts of it, counted with it.
bool isPartOfEntity(std::string_view word) {
    return word == "VERTEX" || word == "SEQEND" || word == "ATTRIB";
}

} // namespace

const char* skipBlanks(const char* begin, const char* end) {
    while (begin < end && isBlank(*begin)) ++begin;
    return begin;
}

double readDXFReal(const char* begin, const char* end) {
    begin = skipBlanks(begin, end);
    if (begin + 1 < end && *begin == '+' && begin[1] != '-' && begin[1] != '+') ++begin;
    double value = 0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // from_chars also accepts texts such as "inf" and "nan", so a successful read is not enough.
    // Numbers beyond the float range become 0 too. Text after the number is ignored: "1.5abc"
    // gives 1.5.
    if (result.ec != std::errc() || !std::isfinite(value) || std::fabs(value) > FLT_MAX) return 0;
    return value;
}

bool DxfFileParser::nextLine(const char*& begin, const char*& end) {
    // At the end of the text the caller's pointers are left as they were, which parse relies on
    // for a missing value line.
    if (text_ >= textEnd_) return false;
    begin = text_;
    const char* p = text_;
    while (p < textEnd_ && *p != '\n' && *p != '\r') ++p;
    end = p;
    // One line end: carriage return and line feed together, or either alone.
    if (p < textEnd_ && *p == '\r') ++p;
    // Testing for the carriage return first makes the pair "\r\n" one line end, while "\n\r"
    // counts as two.
    if (p < textEnd_ && *p == '\n') ++p;
    text_ = p;
    return true;
}

int DxfFileParser::currentLayer() {
    // Faces that name no layer go on DXF's default layer.
    if (layer_ < 0) layer_ = data_.findDXFLayer("0");
    return layer_;
}

// Every face gets four new positions of its own: the second face refers to 4..7. Each reference
// takes the size of the position list before its corner is added, so the two pushes must stay in
// this order.
void DxfFileParser::addPendingFace() {
    GroupedMeshData& mesh = data_.mesh;
    MeshFace face;
    face.kind = 0;
    face.group = currentLayer();
    face.firstPosition = static_cast<int32_t>(mesh.positionRefs.size());
    face.positionCount = 4;
    face.firstTexCoord = static_cast<int32_t>(mesh.texCoordRefs.size());
    face.firstNormal = static_cast<int32_t>(mesh.normalRefs.size());
    for (const Vector3& corner : corners_) {
        mesh.positionRefs.push_back(static_cast<int32_t>(mesh.positions.size()));
        mesh.positions.push_back(corner);
    }
    mesh.faces.push_back(face);
}

void DxfFileParser::readColor(const std::string& value) {
    RGBAColor color;
    // A number outside 1..256 leaves the colour as its constructor made it.
    dxfColorToRGBA(static_cast<int>(readInteger(value.data(), value.data() + value.size())), color);
    const std::string name = "DXF color " + std::string(skipBlanks(value.data(), value.data() + value.size()));
    // The colour goes to the layer known at this moment, so a face's code 8 counts for it only
    // when it comes before the 62, as writeDXFFaces writes them. A later 62 on the same layer
    // replaces the material.
    const int layer = currentLayer();
    // Looking the name up first lets all faces with the same colour text share one material
    // instead of asking the maker again.
    if (const std::string* stored = data_.findDXFMaterial(name)) {
        data_.layerMaterials[layer] = *stored;
        return;
    }
    data_.storeMaterial(layer, materials_.makeMaterial(name, color));
}

bool DxfFileParser::endPendingFace() {
    if (!faceBegun_) return true;
    // The count is positive when coordinates are lacking and negative when there were too many, so
    // both are refused.
    if (coordinatesDue_ != 0) return false;
    addPendingFace();
    faceBegun_ = false;
    return true;
}

int DxfFileParser::parse(const char* text, size_t size) {
    text_ = text;
    textEnd_ = text + size;
    long codes = 0;
    const char *codeBegin = nullptr, *codeEnd = nullptr;
    for (;;) {
        // Empty lines before a group code are passed over; a value line may be empty.
        bool haveCode = false;
        while ((haveCode = nextLine(codeBegin, codeEnd)) && skipBlanks(codeBegin, codeEnd) == codeEnd) {}
        if (!haveCode) break;
        bool readable = false;
        const long code = readInteger(codeBegin, codeEnd, &readable);
        if (++codes % kCursorCodes == 0 && cursor_) cursor_->step();
        // If the file ends after a code line, nextLine leaves these alone and the value is empty.
        const char *value = textEnd_, *valueEnd = textEnd_;
        nextLine(value, valueEnd);
        const bool inFace = inEntities_ && faceBegun_;

        if (code == 0) {
            const std::string_view word = trimmed(value, valueEnd);
            if (!inSection_) {
                inSection_ = word == "SECTION";
            } else if (word == "ENDSEC") {
                // An unfinished face is not added here; its count stays as it is for the test
                // after the loop.
                if (inFace && coordinatesDue_ == 0) addPendingFace();
                inSection_ = inEntities_ = faceBegun_ = false;
            } else if (inEntities_) {
                // The face before must be closed before the new word is looked at, because a
                // 3DFACE resets the countdown and the corners.
                if (!endPendingFace()) return -1;
                if (word == "3DFACE") {
                    faceBegun_ = true;
                    coordinatesDue_ = kCoordinatesPerFace;
                    // Clearing keeps the last face's values out of this one: if code 10 comes
                    // twice and 11 is absent, the count still reaches zero and corner 1 has x = 0.
                    for (Vector3& corner : corners_) corner = Vector3();
                } else if (!isPartOfEntity(word)) {
                    data_.countSkippedEntity(std::string(word));
                }
            }
        } else if (code == 2) {
            if (inSection_ && trimmed(value, valueEnd) == "ENTITIES") inEntities_ = true;
        } else if (code == 8) {
            // The name is taken with its blanks, so " A" and "A" are different layers.
            if (inFace) layer_ = data_.findDXFLayer(std::string(value, valueEnd));
        } else if (readable &&
                   ((code >= 10 && code <= 13) || (code >= 20 && code <= 23) || (code >= 30 && code <= 33))) {
            if (inFace) {
                const double number = readDXFReal(value, valueEnd);
                // The last digit picks the corner and the tens pick the axis: code 21 with value 3
                // sets z of corner 1 to -3.
                Vector3& corner = corners_[code % 10];
                if (code < 20)
                    corner.x = number;
                else if (code < 30)
                    corner.z = -number;
                else
                    corner.y = number;
                --coordinatesDue_;
            }
        } else if (code == 62) {
            if (inFace) readColor(std::string(value, valueEnd));
        }
        // Code 999 (comments) and every other code: the value is passed over, whatever ends its line.
    }
    // ENDSEC clears inEntities_, so finding it still set means that the text stopped inside the
    // section.
    if (coordinatesDue_ != 0 || inEntities_) return -1;
    return 0;
}
