// MaterialStackItem: one material applied to a surface part, with the way texture coordinates are made for it.
#include "scene/MaterialStackItem.h"
#include "scene/ElementRecord.h"

#include "foundation/Angles.h"
#include "foundation/BlendMode.h"
#include "foundation/Bounds3.h"
#include "foundation/CommandIO.h"
#include "foundation/FastAngles.h"
#include "foundation/NameTable.h"
#include "scene/MappingContext.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The position in this table is the mapping style's code, used for both reading and writing, so
// the order must not change. Code 0 has no name.
const char* const kStyleNames[] = {nullptr,        "UV",           "Spherical", "PlanarX",  "PlanarY",
                                   "PlanarZ",      "PlanarNX",     "PlanarNY",  "PlanarNZ", "CylindricalX",
                                   "CylindricalY", "CylindricalZ", "Cubic"};

// Answers the style's code, or 1 (UV) for a name it does not know. Names longer than 63 characters
// are cut before comparing.
int parseMappingStyle(const char* name) {
    char base[64];
    std::snprintf(base, sizeof base, "%s", name);
    size_t length = std::strlen(base);
    // The "Local" spellings of the spherical and planar styles read as the plain ones.
    if (length > 5 && std::strcmp(base + length - 5, "Local") == 0) {
        // "PlanarXLocal" becomes "PlanarX" and gives 3, while the local cylindrical and cubic
        // spellings fall back to 1.
        base[length - 5] = '\0';
        if (std::strncmp(base, "Cylindrical", 11) == 0 || std::strcmp(base, "Cubic") == 0) return 1;
    }
    for (int code = 1; code <= 12; ++code) {
        if (std::strcmp(base, kStyleNames[code]) == 0) return code;
    }
    return 1;
}

// Codes without a case here are written as "Repeat", which parseTiling reads back as 2.
const char* tilingName(int style) {
    switch (style) {
    case 1: return "None";
    case 3: return "Mirror";
    case 4: return "NoneClip";
    default: return "Repeat";
    }
}

int parseTiling(const char* name) {
    if (std::strcmp(name, "None") == 0) return 1;
    if (std::strcmp(name, "Mirror") == 0) return 3;
    if (std::strcmp(name, "NoneClip") == 0) return 4;
    return 2;
}

// The angle of the point (x, y) scaled to 0..1 of a turn, by the quick arctangent stored projects were
// mapped with.
double turnFraction(double x, double y) {
    double a = fastAtan2(y, x);
    // The arctangent gives negative angles for half of the circle; adding a full turn keeps the
    // result within one turn. For x = 0, y = -1 the angle of -90 degrees becomes 270 and the
    // result is about 0.75.
    if (a < 0) a += kTwoPi;
    return a * 0.1591549;
}

// Into 0..1: 1 added while below 0, 1 taken off while above 1 (so 1 itself stays), in one step.
double wrapUnit(double value) {
    if (!std::isfinite(value)) return 0.0;
    // Both sides are done without a loop, however far the value is: -0.25 gives 0.75, 2.5 gives
    // 2.5 - 2 = 0.5, and 2.0 gives 2.0 - 1 = 1.0, so whole numbers above 1 end at 1 and not at 0.
    if (value < 0.0)
        value -= std::floor(value);
    else if (value > 1.0)
        value -= std::ceil(value - 1.0);
    return value;
}

// The mirrored tiling: a value whose whole part is odd runs backwards through its tile.
double mirrored(double value) {
    // The sign is dropped first, which mirrors the tiles around 0. 1.25 gives 0.75, but 2.25 comes
    // back unchanged, so callers still have to wrap the result.
    value = std::fabs(value);
    if (!std::isfinite(value)) return 0.0;
    const double whole = std::floor(value);
    const double fraction = value - whole;
    return std::fmod(whole, 2.0) == 1.0 ? 1.0 - fraction : value;
}

MaterialStackItem* item(CommandEnabler* object) {
    return static_cast<MaterialStackItem*>(object);
}

int readMaterial(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) != 0) return -1;
    SceneMember::sanitizeMemberName(token);
    // Just the name is stored at this point, as no scene is at hand; bindMaterial later turns it
    // into a reference.
    item(object)->setMaterialName(token);
    return 0;
}

int readSpread(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    item(object)->applySpread = value ? 1 : 0;
    return 0;
}

// Makes one reader per number field, each with the plain function signature that keyword
// registration takes. A failed read leaves the field as it was.
template <double MaterialStackItem::*Field>
int readNumber(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return -1;
    item(object)->*Field = value;
    return 0;
}

int readCenter(CommandIO* io, CommandEnabler* object) {
    double v[3];
    if (io->readVector3(v) != 0) return -1;
    item(object)->applyCenter = Vector3(v[0], v[1], v[2]);
    return 0;
}

int readObjectMatrix(CommandIO* io, CommandEnabler* object) {
    double v[16];
    if (io->readMatrix(v) != 0) return -1;
    // The sixteen numbers come row by row: v[6] goes to row 1, column 2.
    for (int i = 0; i < 16; ++i) item(object)->applyObjectMatrix.m[i / 4][i % 4] = v[i];
    return 0;
}

int readMappingStyle(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return -1;
    item(object)->mappingStyle = parseMappingStyle(token);
    return 0;
}

int readBlendingStyle(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return -1;
    item(object)->blendingStyle = parseBlendMode(token);
    return 0;
}

int readTilingStyle(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return -1;
    item(object)->tilingStyle = parseTiling(token);
    return 0;
}

// All twelve numbers are read before the item is touched, so a failed read changes nothing. The
// placement goes through setTransform because the matrix and hasTransform must be rebuilt with it.
int readTransform(CommandIO* io, CommandEnabler* object) {
    double v[12];
    for (int i = 0; i < 4; ++i) {
        if (io->readVector3(v + 3 * i) != 0) return -1;
    }
    Vector3 placement[4];
    for (int i = 0; i < 4; ++i) placement[i] = Vector3(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
    item(object)->setTransform(placement);
    return 0;
}

} // namespace

NameTable* MaterialStackItem::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerKeywordIn(table, "material", readMaterial);
        registerKeywordIn(table, "applySpread", readSpread);
        registerKeywordIn(table, "applyWidth", readNumber<&MaterialStackItem::applyWidth>);
        registerKeywordIn(table, "applyHeight", readNumber<&MaterialStackItem::applyHeight>);
        registerKeywordIn(table, "applyCenter", readCenter);
        registerKeywordIn(table, "applyObjectMatrix", readObjectMatrix);
        registerKeywordIn(table, "mappingStyle", readMappingStyle);
        registerKeywordIn(table, "blendingAmount", readNumber<&MaterialStackItem::blendingAmount>);
        registerKeywordIn(table, "blendingStyle", readBlendingStyle);
        registerKeywordIn(table, "tilingStyle", readTilingStyle);
        registerKeywordIn(table, "tilingX", readNumber<&MaterialStackItem::tilingX>);
        registerKeywordIn(table, "tilingY", readNumber<&MaterialStackItem::tilingY>);
        registerKeywordIn(table, "transform", readTransform);
        registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
    });
    return keywords.table();
}

int MaterialStackItem::writeBody(CommandIO* io) {
    char name[256];
    // Before binding, the name is still in materialName_; afterwards it is in the reference.
    // Taking whichever is filled lets an item be written in either state.
    std::snprintf(name, sizeof name, "%s", material_.isEmpty() ? materialName_.c_str() : material_.name());
    CommandEnabler::escapeQuotes(name);
    io->writeFormattedLine("material \"%s\"\n", name);
    io->writeFormattedLine("applySpread %d\n", applySpread ? 1 : 0);
    io->writeFormattedLine("applyWidth %g\n", applyWidth);
    io->writeFormattedLine("applyHeight %g\n", applyHeight);
    io->writeFormattedLine("applyCenter %g %g %g\n", applyCenter.x, applyCenter.y, applyCenter.z);
    // An identity matrix is left out.
    if (!applyObjectMatrix.equals(Matrix4())) {
        const double(*m)[4] = applyObjectMatrix.m;
        io->writeFormattedLine("applyObjectMatrix\n\t%g %g %g %g\n\t%g %g %g %g\n\t%g %g %g %g\n\t%g %g %g %g\n",
                               m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3], m[2][0], m[2][1],
                               m[2][2], m[2][3], m[3][0], m[3][1], m[3][2], m[3][3]);
    }
    // Keeps the index inside the name table; codes without a name, such as 13, are written as
    // "UV".
    int style = mappingStyle >= 1 && mappingStyle <= 12 ? mappingStyle : 1;
    io->writeFormattedLine("mappingStyle \"%s\"\n", kStyleNames[style]);
    io->writeFormattedLine("blendingAmount %g\n", blendingAmount);
    io->writeFormattedLine("blendingStyle \"%s\"\n", blendModeName(blendingStyle));
    io->writeFormattedLine("tilingStyle \"%s\"\n", tilingName(tilingStyle));
    io->writeFormattedLine("tilingX %g\n", tilingX);
    io->writeFormattedLine("tilingY %g\n", tilingY);
    // Writes the four placement vectors and not the matrix, which setTransform derives again on
    // reading.
    if (hasTransform) {
        const Vector3* p = texturePlacement;
        io->writeFormattedLine("transform\n\t%g %g %g\n\t%g %g %g\n\t%g %g %g\n\t%g %g %g\n", p[0].x, p[0].y, p[0].z,
                               p[1].x, p[1].y, p[1].z, p[2].x, p[2].y, p[2].z, p[3].x, p[3].y, p[3].z);
    }
    return 0;
}

// The kind is checked before the cast, since a name may lead to another sort of scene member. Such
// a name, like an unresolved one, counts as no material.
SceneMaterial* MaterialStackItem::material() const {
    auto* member = static_cast<SceneMember*>(material_.target());
    if (member == nullptr || member->memberKind() != kMemberMaterial) return nullptr;
    return static_cast<SceneMaterial*>(member);
}

// Adds bits without clearing any, so that a stack can gather the needs of all its items in one
// sample. Styles 2 to 13 compute their coordinates from the sample's point and so ask for it. The
// enabled flag is not looked at.
void MaterialStackItem::collectRenderNeeds(ElementSample& sample) const {
    const SceneMaterial* resolved = material();
    if (resolved == nullptr) return;
    if (mappingStyle >= 2 && mappingStyle <= 13) sample.needsFlags |= 8;
    sample.needs |= resolved->renderNeeds();
}

void MaterialStackItem::setMaterialName(const char* name) {
    const char* text = name ? name : "";
    // Cut to 255 characters, which with the closing zero fits the buffer in writeBody. A null name
    // is stored as empty.
    materialName_.assign(text, strnlen(text, 255));
}

// Uses up the pending name, so a second call does nothing and leaves the reference as it is until
// a new name is set.
void MaterialStackItem::bindMaterial(SceneX* scene) {
    if (materialName_.empty()) return;
    material_ = NameRef(&scene->nameTable(), materialName_.c_str(), nullptr);
    materialName_.clear();
}

// Compares resolved materials, so two items whose materials do not resolve pass this test even
// under different names. Numbers must match exactly. The texture matrix needs no test of its own,
// as it is derived from the placement.
bool MaterialStackItem::equals(const MaterialStackItem& other) const {
    if (material() != other.material()) return false;
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = texturePlacement[i];
        const Vector3& b = other.texturePlacement[i];
        if (a.x != b.x || a.y != b.y || a.z != b.z) return false;
    }
    return enabled == other.enabled && applySpread == other.applySpread && applyWidth == other.applyWidth &&
           applyHeight == other.applyHeight && applyCenter.x == other.applyCenter.x &&
           applyCenter.y == other.applyCenter.y && applyCenter.z == other.applyCenter.z &&
           applyObjectMatrix.equals(other.applyObjectMatrix) && mappingStyle == other.mappingStyle &&
           blendingStyle == other.blendingStyle && blendingAmount == other.blendingAmount &&
           hasTransform == other.hasTransform && tilingStyle == other.tilingStyle && tilingX == other.tilingX &&
           tilingY == other.tilingY;
}

// Works in a fixed order: take or compute the coordinates, apply the texture transform, tile, then
// sort the ends. Spread, centre and sizes are read from the context and not from the item's own
// fields, so the caller must have filled them in.
void MaterialStackItem::computeTexCoords(const MappingContext& c, bool clamp, Footprint& out) const {
    const int style = mappingStyle;
    Vector3 p = c.point;
    // The matrix comes before the centre is subtracted, so the centre is given in the matrix's
    // target space. Cubic mapping skips the matrix. Projection takes the matrix but not the
    // subtraction, because it uses applyCenter for its own factors.
    if (c.applySpread && ((style >= 2 && style <= 11) || style == 13)) p = c.applyObjectMatrix.transformPoint(p);
    if (style >= 2 && style <= 12) p -= c.applyCenter;
    const double sx = c.inverseWidth, sy = c.inverseHeight;
    double u = 0.0, v = 0.0;
    switch (style) {
    case kSpherical: {
        Vector3 n = Vector3::normalized(p);
        // Close to the poles x and z nearly vanish and their angle means nothing, so u is fixed at
        // 0.
        if (n.y > 0.9999) {
            u = 0.0, v = 1.0;
        } else if (n.y < -0.9999) {
            u = 0.0, v = 0.0;
        } else {
            u = turnFraction(-n.z, -n.x);
            // The arcsine's range of minus to plus a quarter turn is moved up to 0 to pi and
            // divided by pi: the equator, n.y = 0, gives 0.5. The minimum catches rounding just
            // above 1.
            v = std::fmin((fastArcSine(n.y) + kHalfPi) * 0.3183098, 1.0);
        }
        break;
    }
    case kPlanarX:
    case kPlanarNX:
        // The centre lands on 0.5. With a width of 100, p.z = 25 gives u = 0.5 - 0.25 = 0.25. The
        // opposite direction negates it to -0.25, which wraps to 0.75, the same as 1 - u.
        u = 0.5 - sx * p.z, v = sy * p.y + 0.5;
        if (style == kPlanarNX) u = -u;
        break;
    case kPlanarY:
    case kPlanarNY:
        u = sx * p.x + 0.5, v = 0.5 - sy * p.z;
        if (style == kPlanarNY) u = -u;
        break;
    case kPlanarZ:
    case kPlanarNZ:
        u = sx * p.x + 0.5, v = sy * p.y + 0.5;
        if (style == kPlanarNZ) u = -u;
        break;
    // Around the axis u is an angle, so the width has no effect; the height alone scales the
    // coordinate along the axis.
    case kCylindricalX: u = turnFraction(-p.z, -p.y), v = sy * p.x + 0.5; break;
    case kCylindricalY: u = turnFraction(-p.z, -p.x), v = sy * p.y + 0.5; break;
    case kCylindricalZ: u = turnFraction(-p.y, -p.x), v = sy * p.z + 0.5; break;
    case kCubic: {
        const Vector3& n = c.normal;
        double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        // The face is chosen by the normal's largest component, with ties going to x and then y:
        // (0.5, 0.5, 0) maps along x. Facing the negative way flips u, but v for the y faces.
        if (ax >= ay && ax >= az) {
            u = 0.5 - sx * p.z, v = sy * p.y + 0.5;
            if (n.x < 0) u = -u;
        } else if (ay >= ax && ay >= az) {
            u = sx * p.x + 0.5, v = 0.5 - sy * p.z;
            if (n.y < 0) v = -v;
        } else {
            u = sx * p.x + 0.5, v = sy * p.y + 0.5;
            if (n.z < 0) u = -u;
        }
        break;
    }
    case kProjection: {
        const Vector3& k = c.applyCenter;
        // A point at zero depth has no projection and would divide by zero in the last branch. A
        // k.z of 1.0 selects the division by depth, other values a parallel projection. With k =
        // (1, 1, 1) the point (1, 0, -4) gives u = 0.5 + 0.25 = 0.75 and v = 0.5.
        if (p.z == 0.0) {
            u = v = 0.0;
        } else if (k.z != 1.0) {
            u = p.x * k.x + 0.5, v = p.y * k.x * k.y + 0.5;
        } else {
            u = 0.5 - p.x * k.x / p.z, v = 0.5 - k.y * (p.y * k.x / p.z);
        }
        break;
    }
    default: break;
    }
    if (style >= kSpherical && style <= kProjection) {
        // A computed mapping yields a single point, so both ends of the footprint are equal; the
        // other styles take the two ends from the context's two texture coordinates.
        out = Footprint{u, v, u, v, 0.0, 0.0};
    } else {
        out = Footprint{c.texCoord.x, c.texCoord.y, c.texCoordCopy.x, c.texCoordCopy.y, c.texCoord.z, c.texCoordCopy.z};
    }
    if (hasTransform) {
        const Vector3 a = textureMatrix_.transformPoint(Vector3(out.uMin, out.vMin, out.wMin));
        const Vector3 b = textureMatrix_.transformPoint(Vector3(out.uMax, out.vMax, out.wMax));
        out = Footprint{a.x, a.y, b.x, b.y, a.z, b.z};
    }
    double* values[4] = {&out.uMin, &out.vMin, &out.uMax, &out.vMax};
    switch (tilingStyle) {
    case 1:
        if (clamp)
            for (double* value : values) *value = std::clamp(*value, 0.0, 1.0);
        break;
    case 2:
    case 3:
    case 4:
        // A factor of 0 is treated like 1, so it does not collapse the texture onto one line.
        if (tilingX != 0.0 && tilingX != 1.0) out.uMin *= tilingX, out.uMax *= tilingX;
        if (tilingY != 0.0 && tilingY != 1.0) out.vMin *= tilingY, out.vMax *= tilingY;
        if (tilingStyle == 3 && clamp) {
            // Mirroring leaves values in even tiles unreduced, so the wrap has to follow: 2.25
            // stays 2.25 and then becomes 0.25.
            for (double* value : values) *value = wrapUnit(mirrored(*value));
        }
        break;
    default:
        for (double* value : values) *value = wrapUnit(*value);
        break;
    }
    // Negated directions, transforms, negative factors and wrapping can all swap the ends. They
    // are sorted again because tileForShading compares the minimum and maximum against the tile's
    // edges.
    if (out.uMin > out.uMax) std::swap(out.uMin, out.uMax);
    if (out.vMin > out.vMax) std::swap(out.vMin, out.vMax);
}

// Asks for no clamping, so tiling styles 1 to 4 may leave u and v outside 0 to 1, and keeps the
// lower end of the footprint.
void MaterialStackItem::computeTexCoord(MappingContext& c) const {
    Footprint footprint;
    computeTexCoords(c, false, footprint);
    c.u = footprint.uMin;
    c.v = footprint.vMin;
}

// Finishes the tiling that computeTexCoords leaves open without clamping. Styles 2 and 3 pass
// through unchanged. False means that the footprint lies wholly outside the tile in u or v, and it
// is then left unmodified.
bool MaterialStackItem::tileForShading(Footprint& f) const {
    double* values[4] = {&f.uMin, &f.vMin, &f.uMax, &f.vMax};
    switch (tilingStyle) {
    case 1:
        for (double* value : values) *value = std::clamp(*value, 0.0, 1.0);
        break;
    case 2:
    case 3: break;
    case 4:
        if ((f.uMin < 0.0 && f.uMax < 0.0) || (f.uMin > 1.0 && f.uMax > 1.0) || (f.vMin < 0.0 && f.vMax < 0.0) ||
            (f.vMin > 1.0 && f.vMax > 1.0))
            return false;
        // A footprint across an edge is cut at the edge: -0.2 to 0.3 becomes 0 to 0.3. This must
        // come before the wrap, which would turn -0.2 into 0.8.
        if (f.uMin < 0.0 && f.uMax > 0.0) f.uMin = 0.0;
        if (f.uMin < 1.0 && f.uMax > 1.0) f.uMax = 1.0;
        if (f.vMin < 0.0 && f.vMax > 0.0) f.vMin = 0.0;
        if (f.vMin < 1.0 && f.vMax > 1.0) f.vMax = 1.0;
        for (double* value : values) *value = wrapUnit(*value);
        break;
    default:
        for (double* value : values) *value = wrapUnit(*value);
        break;
    }
    return true;
}

// Builds the matrix from entries 1 to 3 (offset, rotation, scale); entry 0 is stored but does not
// enter it. Every step is inverted because the matrix moves the coordinates and not the picture. A
// scale of 2 takes u = 1 to 0.5 * 0.5 + 0.5 = 0.75, which shows the picture twice as large.
void MaterialStackItem::setTransform(const Vector3 placement[4]) {
    for (int i = 0; i < 4; ++i) texturePlacement[i] = placement[i];
    const Vector3& t = placement[1];
    const Vector3& r = placement[2];
    const Vector3& s = placement[3];
    // A scale of 0 counts as 1, which avoids a division by zero.
    auto inverse = [](double scale) { return scale == 0.0 ? 1.0 : 1.0 / scale; };
    Matrix4 toCentre, translate, rotate, scale, back, m1, m2, m3;
    toCentre.makeTranslation(-0.5, -0.5, 0.0);
    translate.makeTranslation(-0.01 * t.x, -0.01 * t.y, -0.01 * t.z);
    rotate.makeEulerRotation(-r.x, -r.y, -r.z, "xyz");
    scale.makeScale(inverse(s.x), inverse(s.y), inverse(s.z));
    back.makeTranslation(0.5, 0.5, 0.0);
    // Points are multiplied from the left, so the steps apply in this order, and the shifts at
    // both ends make the tile's middle (0.5, 0.5) the pivot for rotation and scale.
    Matrix4::multiply(m1, toCentre, translate);
    Matrix4::multiply(m2, m1, rotate);
    Matrix4::multiply(m3, m2, scale);
    Matrix4::multiply(textureMatrix_, m3, back);
    // Worked out anew on each call. A matrix within 0.00001 of identity clears the flag, so
    // computeTexCoords skips the transform and writeBody leaves it out.
    hasTransform = false;
    const Matrix4 identity;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (std::fabs(textureMatrix_.m[row][column] - identity.m[row][column]) > 0.00001) hasTransform = true;
}

bool MaterialStackItem::sameMaterialName(const MaterialStackItem& other) const {
    auto stem = [](const MaterialStackItem& item, char* out, size_t size) {
        SceneMaterial* material = item.material();
        std::snprintf(out, size, "%s", material ? material->name() : item.materialReference().name());
        // Cuts at the last dot, so "Steel.1" and "Steel.2" both compare as "Steel", while
        // "Steel.a.1" keeps "Steel.a".
        if (char* dot = std::strrchr(out, '.')) *dot = '\0';
    };
    char a[256], b[256];
    stem(*this, a, sizeof a);
    stem(other, b, sizeof b);
    return std::strcmp(a, b) == 0;
}

void MaterialStackItem::mappingExtents(int style, const Bounds3& box, int* width, int* height) {
    double dx = box.xmax - box.xmin, dy = box.ymax - box.ymin, dz = box.zmax - box.zmin;
    double w = 0.0, h = 0.0;
    // The pairs follow the axes computeTexCoords scales by: style 9 runs v along x, so its height
    // is dx. Styles without a case get 0 by 0.
    switch (style) {
    case 3:
    case 6: w = dz, h = dy; break;
    case 4:
    case 7:
    case 11: w = dx, h = dz; break;
    case 9: w = dz, h = dx; break;
    case 5:
    case 8:
    case 10:
    case 12: w = dx, h = dy; break;
    default: break;
    }
    auto truncate = [](double value) {
        // Written as a negated range test so that NaN also gives 0; converting such values to int
        // would be undefined. Others lose their fraction: 12.9 becomes 12.
        if (!(value > -2e9 && value < 2e9)) return 0;
        return static_cast<int>(value);
    };
    *width = truncate(w);
    *height = truncate(h);
}
