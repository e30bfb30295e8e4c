// The OBJ writer: comment blocks, element lines and groups by material part.
#include "exchange/ObjExport.h"
#include "geometry/MeshConversions.h"

#include "exchange/ExchangeNotes.h"
#include "exchange/ExportPasses.h"
#include "exchange/ExportTextFile.h"
#include "foundation/BusyCursor.h"
#include "foundation/Matrix4.h"
#include "geometry/GeometryInterface.h"
#include "geometry/PackedObjDB.h"
#include "geometry/PolygonView.h"
#include "scene/Object.h"

#include <cmath>
#include <string>

namespace {

// Writes scene objects as OBJ text, one export pass at a time. For each pass the cleaned
// geometry's vertex lines come first, then its groups, whose corners refer to those lines by
// numbers that run through the whole file. The running numbers are therefore shared by all passes
// and move on after each one, by exactly the lines it wrote. Faces are counted per part
// beforehand, so that a part without faces gets no group.
constexpr int kPartCount = 6;
constexpr int kCursorPolygons = 5000;

// The matrix that carries normals with the world matrix: the transpose of its inverse, without translation.
Matrix4 normalMatrixOf(const Matrix4& world) {
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: where x is
    // stretched by 2, a normal's x is halved.
    Matrix4 inverse, normal;
    Matrix4::inverse(inverse, world);
    Matrix4::transposed(normal, inverse);
    // Transposing moves the translation to the other edge of the matrix. Both edges are cleared so
    // that transformPoint only turns and scales a normal.
    normal.m[0][3] = normal.m[1][3] = normal.m[2][3] = 0;
    normal.m[3][0] = normal.m[3][1] = normal.m[3][2] = 0;
    normal.m[3][3] = 1;
    return normal;
}

void writeTriple(ExportTextFile& file, const char* keyword, const Vector3& v, const char* lineEnd) {
    file.text(keyword);
    file.character(' ');
    file.real(v.x);
    file.character(' ');
    file.real(v.y);
    file.character(' ');
    file.real(v.z);
    file.text(lineEnd);
    file.lineDone();
}

// Kind 1 is a line, 2 a point, and anything else is written as a face.
const char* polygonKeyword(int kind) {
    return kind == 1 ? "l" : (kind == 2 ? "p" : "f");
}

// The group name: blanks become '_'.
std::string groupNameOf(const char* objectName, const char* suffix) {
    // A blank would end the name for a reader that splits the line at blanks. "Big Box" with
    // "-Section 2" becomes "Big_Box-Section_2".
    std::string name = std::string(objectName) + suffix;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

// OBJ numbers start at 1 and do not restart per object: after a first object of 8 positions, the
// next one's position 0 is written as 9.
struct RunningNumbers {
    int position = 1, texCoord = 1, normal = 1;
};

// Faces (kind 0) per part 0..5, and at kPartCount those without a part.
void countFacesPerPart(GeometryInterface& geometry, int counts[kPartCount + 1], long& polygonsSeen,
                       BusyCursor& cursor) {
    for (int i = 0; i <= kPartCount; ++i) counts[i] = 0;
    for (int i = 0, n = geometry.polygonCount(); i < n; ++i) {
        const PolygonView p = PolygonView::read(geometry, i);
        if (++polygonsSeen % kCursorPolygons == 0) cursor.step();
        // Lines and points do not count, so a part made of them alone opens no group.
        if (p.kind != 0) continue;
        if (p.material >= 0 && p.material < kPartCount)
            ++counts[p.material];
        else if (p.material == -1)
            ++counts[kPartCount];
    }
}

void writePass(Object* object, GeometryInterface& geometry, ExportTextFile& file, const ExportPasses& passes, int pass,
               bool bakeTransforms, const char* lineEnd, RunningNumbers& numbers, long& polygonsSeen,
               BusyCursor& cursor, ExchangeNotes* notes) {
    file.format("# Object '%s'%s#%s", object->name(), lineEnd, lineEnd);
    file.format("# %d vertices.%s", geometry.positionCount(), lineEnd);
    file.format("# %d texture vertices.%s", geometry.texCoordCount(), lineEnd);
    file.format("# %d normals.%s", geometry.normalCount(), lineEnd);
    file.format("# %d polygons.%s#%s", geometry.polygonCount(), lineEnd, lineEnd);
    // Written before the groups are decided, so these lines are in the file even if no group
    // follows.
    writeObjVertexLines(geometry, file, bakeTransforms, object->worldMatrix(), lineEnd);

    int counts[kPartCount + 1];
    countFacesPerPart(geometry, counts, polygonsSeen, cursor);
    int firstPart = -1;
    for (int part = 0; part < kPartCount && firstPart < 0; ++part)
        if (counts[part] > 0) firstPart = part;
    // Stays empty unless the object is exported as a sequence, and then adds nothing to the name.
    char frame[32] = "";
    if (firstPart < 0 && counts[kPartCount] == 0) {
        if (notes) notes->add("write_obj: no geometry to export!");
    } else if (firstPart < 0) {
        // Passes count from 0 and names from 1: pass 0 gives "-Frame 1".
        if (passes.isSequence()) std::snprintf(frame, sizeof frame, "-Frame %d", pass + 1);
        writeObjGroup(groupNameOf(object->name(), frame).c_str(), file, geometry, kObjEveryPart, numbers.position,
                      numbers.texCoord, numbers.normal, lineEnd);
    } else {
        if (passes.isSequence()) std::snprintf(frame, sizeof frame, "-Frm%d", pass + 1);
        for (int part = firstPart; part < kPartCount; ++part) {
            if (counts[part] == 0) continue;
            char suffix[64];
            // Part 1 of pass 2 in a sequence ends in "-Frm3-Section 2"; without a sequence it is
            // "-Section 2".
            std::snprintf(suffix, sizeof suffix, "%s-Section %d", frame, part + 1);
            writeObjGroup(groupNameOf(object->name(), suffix).c_str(), file, geometry, part, numbers.position,
                          numbers.texCoord, numbers.normal, lineEnd);
        }
    }
    // Advances even when no group was written, because the vertex lines were. Without this, every
    // later object would refer to the wrong elements.
    numbers.position += geometry.positionCount();
    numbers.texCoord += geometry.texCoordCount();
    numbers.normal += geometry.normalCount();
}

} // namespace

// The lines must keep the order of the geometry's own indices, since the groups compute their
// numbers from them.
void writeObjVertexLines(GeometryInterface& geometry, ExportTextFile& file, bool bakeTransforms,
                         const Matrix4& worldMatrix, const char* lineEnd) {
    for (int i = 0, n = geometry.positionCount(); i < n; ++i) {
        const Vector3 p = geometry.position(i);
        writeTriple(file, "v", bakeTransforms ? worldMatrix.transformPoint(p) : p, lineEnd);
    }
    for (int i = 0, n = geometry.texCoordCount(); i < n; ++i) writeTriple(file, "vt", geometry.texCoord(i), lineEnd);
    // The inverse is worked out once for all normals, and not at all when nothing is baked.
    const Matrix4 normalMatrix = bakeTransforms ? normalMatrixOf(worldMatrix) : Matrix4();
    for (int i = 0, n = geometry.normalCount(); i < n; ++i) {
        Vector3 normal = geometry.normal(i);
        if (bakeTransforms) {
            normal = normalMatrix.transformPoint(normal);
            const double squared = normal.dot(normal);
            // Scaling changes a normal's length, so it is brought back to 1. A zero normal stays
            // as it is, which avoids a division by zero.
            if (squared > 0) normal = normal * (1.0 / std::sqrt(squared));
        }
        writeTriple(file, "vn", normal, lineEnd);
    }
}

void writeObjGroup(const char* groupName, ExportTextFile& file, GeometryInterface& geometry, int part,
                   int firstPosition, int firstTexCoord, int firstNormal, const char* lineEnd) {
    file.format("#%sg %s%s#%s", lineEnd, groupName, lineEnd, lineEnd);
    for (int i = 0, n = geometry.polygonCount(); i < n; ++i) {
        const PolygonView p = PolygonView::read(geometry, i);
        // The kind is not looked at here: lines and points of a part are written along with its
        // faces.
        if (part != kObjEveryPart && p.material != part) continue;
        file.text(polygonKeyword(p.kind));
        for (int c = 0; c < p.count; ++c) {
            file.character(' ');
            // The geometry's indices count from 0 within the object; adding the first number makes
            // them file-wide. The sum is made in long.
            file.integer(static_cast<long>(firstPosition) + p.positions[c]);
            if (p.hasTexCoords()) {
                file.character('/');
                file.integer(static_cast<long>(firstTexCoord) + p.texCoords[c]);
            }
            if (p.hasNormals()) {
                // The empty field must remain when there is a normal but no texture coordinate:
                // "1/2/3" has all three, "1//3" lacks the middle one, and "1/2" or "1" have no
                // normal.
                file.text(p.hasTexCoords() ? "/" : "//");
                file.integer(static_cast<long>(firstNormal) + p.normals[c]);
            }
        }
        file.text(lineEnd);
        file.lineDone();
    }
}

int exportOBJ(const char* path, DynArray<Object*>& objects, int variant, bool bakeTransforms, const char* lineEnd,
              ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    ExportTextFile file;
    if (file.open(path) != 0) {
        if (notes) notes->add("Cannot open '%s'.", path ? path : "");
        // The list is emptied on this path too, so the caller finds it in the same state whether
        // or not the export worked.
        objects.clear();
        restoreArrowCursor();
        return -1;
    }
    file.format("#%s# *** Orvalis Vellumor generated OBJ file ***%s#%s", lineEnd, lineEnd, lineEnd);
    // Both live outside the passes: the element numbers must run on from object to object, and the
    // polygon count keeps the cursor moving through many small objects.
    RunningNumbers numbers;
    long polygonsSeen = 0;
    forEachExportPass(
        objects, variant, [&](Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass) {
            // Faces are written without repeated corners and lines and points as they are.
            PackedObjDB clean;
            cleanFaceCorners(geometry, clean, KeptPolygons::kEveryKind);
            writePass(object, clean, file, passes, pass, bakeTransforms, lineEnd, numbers, polygonsSeen, cursor, notes);
            return true;
        });
    objects.clear();
    const int result = file.commit();
    if (result != 0 && notes) notes->add("Cannot open '%s'.", path);
    restoreArrowCursor();
    return result;
}
