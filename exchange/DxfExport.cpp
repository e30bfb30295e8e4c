// The DXF writer: 3DFACE entities by object and material part.
#include "exchange/DxfExport.h"

#include "exchange/DxfColors.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/ExportPasses.h"
#include "exchange/ExportTextFile.h"
#include "foundation/BusyCursor.h"
#include "foundation/Matrix4.h"
#include "geometry/MeshConversions.h"
#include "geometry/PackedObjDB.h"
#include "geometry/PolygonView.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "shading/MaterialX.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes scene objects as text entities of three or four corners, with a layer for each used part.
// exportDXF opens the file, writes the section head and lets forEachExportPass hand geometry to a
// callback, which cleans it, cuts it into small polygons and calls writePass. That function counts
// the polygons by part, chooses layer names and colours, and has writeDXFFaces write each part
// that holds any. The closing lines and the commit are reached only when the passes succeeded.
constexpr int kPartCount = 6;
constexpr int kCursorPolygons = 5000;
const RGBAColor kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A DXF value takes two lines, the group code and then the number, so both calls to text are
// needed to keep the pairs in step.
void writeCoordinate(ExportTextFile& file, int code, double value, const char* lineEnd) {
    file.integer(code);
    file.text(lineEnd);
    file.real(value);
    file.text(lineEnd);
}

// The base colour of the first material on the object's part, grey without one.
RGBAColor partColor(Object* object, int part) {
    MaterialStack* stack = object->ensureMaterialStack(part, true);
    SceneMaterial* material = stack ? stack->firstMaterial() : nullptr;
    auto* colored = dynamic_cast<MaterialX*>(material);
    return colored ? colored->baseColor() : kGrey;
}

// Writes the sections of one pass; false when the geometry has no polygon in a usable part.
bool writePass(Object* object, GeometryInterface& quads, ExportTextFile& file, const ExportPasses& passes, int pass,
               bool bakeTransforms, const char* lineEnd, long& polygonsSeen, BusyCursor& cursor) {
    // The extra last slot counts polygons with material -1, which belong to no part. Other values
    // outside 0..5 are not counted, so geometry made up of them alone makes the pass fail.
    int counts[kPartCount + 1] = {};
    for (int i = 0, n = quads.polygonCount(); i < n; ++i) {
        const PolygonView p = PolygonView::read(quads, i);
        if (p.material >= 0 && p.material < kPartCount)
            ++counts[p.material];
        else if (p.material == -1)
            ++counts[kPartCount];
        // The count belongs to the caller and runs on across passes, so many small objects move
        // the cursor as well as one large one.
        if (++polygonsSeen % kCursorPolygons == 0) cursor.step();
    }
    int firstPart = -1;
    for (int part = 0; part < kPartCount && firstPart < 0; ++part)
        if (counts[part] > 0) firstPart = part;
    if (firstPart < 0 && counts[kPartCount] == 0) return false;

    const Matrix4 world = object->worldMatrix();
    // A null matrix tells writeDXFFaces to leave the corners in the object's own coordinates.
    const Matrix4* matrix = bakeTransforms ? &world : nullptr;
    std::string frame;
    // Passes count from 0 and frames from 1, so a sequence's first pass adds "-Frm1" to its layer
    // names.
    if (passes.isSequence()) frame = "-Frm" + std::to_string(pass + 1);
    if (firstPart < 0) {
        writeDXFFaces(file, quads, -1, "Vell Export" + frame, kGrey, matrix, lineEnd);
        return true;
    }
    const bool extruded = object->classCode() == 2;
    for (int part = firstPart; part < kPartCount; ++part) {
        if (counts[part] == 0) continue;
        const std::string layer = std::string(object->name()) + frame + "-Sec " + std::to_string(part + 1);
        // Only the first used part looks up its material, except on objects of class code 2, where
        // every used part does; the rest are grey.
        const RGBAColor color = part == firstPart || extruded ? partColor(object, part) : kGrey;
        writeDXFFaces(file, quads, part, layer, color, matrix, lineEnd);
    }
    return true;
}

} // namespace

std::string sanitizeDXFLayerName(const std::string& name) {
    std::string out = name;
    // strchr also matches the string's terminator, so a zero character inside the name would count
    // as found without the second test. "Box-Sec 1" becomes "Box-Sec_1".
    for (char& c : out)
        if (std::strchr(" !(),./\\", c) != nullptr && c != '\0') c = '_';
    return out;
}

void writeDXFFaces(ExportTextFile& file, GeometryInterface& mesh, int material, const std::string& layerName,
                   const RGBAColor& color, const Matrix4* worldMatrix, const char* lineEnd) {
    const std::string layer = sanitizeDXFLayerName(layerName);
    // All faces of one call share a colour, so the palette is searched once, before the loop.
    const int number = nearestDXFColor(color);
    for (int i = 0, n = mesh.polygonCount(); i < n; ++i) {
        const PolygonView p = PolygonView::read(mesh, i);
        // Larger polygons are passed over without a message, so the caller must cut them up first,
        // as exportDXF does.
        if (p.material != material || p.count < 3 || p.count > 4) continue;
        file.format("0%s3DFACE%s  8%s", lineEnd, lineEnd, lineEnd);
        file.text(layer.c_str(), layer.size());
        file.text(lineEnd);
        file.format("62%s   %d%s", lineEnd, number, lineEnd);
        for (int c = 0; c < 4; ++c) {
            // A triangle has no fourth corner, so c = 3 takes index 2 again and the entity still
            // carries twelve coordinates, the number DxfFileParser demands.
            Vector3 corner = mesh.position(p.positions[c < p.count ? c : 2]);
            if (worldMatrix) corner = worldMatrix->transformPoint(corner);
            // The scene's y goes out as the third coordinate and its z, negated, as the second:
            // (1, 2, 3) is written as 1, -3, 2. DxfFileParser::parse undoes exactly this, so the
            // two must change together.
            writeCoordinate(file, 10 + c, corner.x, lineEnd);
            writeCoordinate(file, 20 + c, -corner.z, lineEnd);
            writeCoordinate(file, 30 + c, corner.y, lineEnd);
        }
        file.lineDone();
    }
}

int exportDXF(const char* path, DynArray<Object*>& objects, bool bakeTransforms, int variant, const char* lineEnd,
              ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    ExportTextFile file;
    int result = file.open(path);
    if (result != 0 && notes) notes->add("Cannot open '%s'.", path ? path : "");
    if (result == 0)
        file.format("999%sCREATED_BY_ORVALIS_3D-VELLUMOR%s999%sDXF_FILE%s  0%sSECTION%s  2%sENTITIES%s", lineEnd,
                    lineEnd, lineEnd, lineEnd, lineEnd, lineEnd, lineEnd, lineEnd);
    long polygonsSeen = 0;
    if (result == 0 &&
        !forEachExportPass(
            objects, variant, [&](Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass) {
                // 3DFACE holds faces only: lines and points are not written, repeated corners are dropped.
                PackedObjDB faces, quads;
                cleanFaceCorners(geometry, faces, KeptPolygons::kFacesOnly);
                // The limit of four matches the corner test in writeDXFFaces; a polygon left with
                // more corners would be missing from the file.
                quadrangulate(faces, quads, 4);
                if (writePass(object, quads, file, passes, pass, bakeTransforms, lineEnd, polygonsSeen, cursor))
                    return true;
                if (notes) notes->add("DXF Export: '%s' has no polygon in a usable part.", object->name());
                return false;
            }))
        result = -1;
    // The list is emptied after failure as well as success, and only once the passes no longer
    // need it.
    objects.clear();
    // The end marks must be written before the commit. After a failed pass neither step runs, so
    // the partial text is never committed.
    if (result == 0) {
        file.format("0%sENDSEC%s   0%sEOF%s", lineEnd, lineEnd, lineEnd, lineEnd);
        result = file.commit();
    }
    restoreArrowCursor();
    return result;
}
