// Shader: a texture pattern over texture space, its placement and its scene text.
#include "shading/Shader.h"

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "shading/ProceduralTextureSize.h"
#include "shading/FiniteReads.h"

namespace {

// Reads, writes, copies and compares the placement that the shader kinds have in common, and turns
// it into the matrix that moves texture coordinates. Reading goes through setTransform, so the
// matrix and the hasTransform flag follow from the stored transform. The reader collects all
// twelve numbers before touching the shader, so a failed read leaves its placement as it was.
int readTransform(CommandIO* io, CommandEnabler* object) {
    double pivot[3], translate[3], rotate[3], scale[3];
    if (readFiniteVector(io, pivot, 3) != 0 || readFiniteVector(io, translate, 3) != 0 ||
        readFiniteVector(io, rotate, 3) != 0 || readFiniteVector(io, scale, 3) != 0)
        return -1;
    Transform t("trs", "xyz");
    t.setPivot(Vector3(pivot[0], pivot[1], pivot[2]));
    t.setTranslate(Vector3(translate[0], translate[1], translate[2]));
    t.setRotate(Vector3(rotate[0], rotate[1], rotate[2]));
    t.setScale(Vector3(scale[0], scale[1], scale[2]));
    static_cast<Shader*>(object)->setTransform(t);
    return 0;
}

// Exact comparison without a tolerance: the smallest difference counts as a change.
bool sameVector(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

Shader::Shader() = default;

void Shader::fillBaseKeywords(NameTable& table) {
    registerKeywordIn(table, "transform", readTransform);
    registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

NameTable* Shader::keywordTable() {
    // Built on the first call and shared by the shaders that use this base version.
    static KeywordTable keywords(fillBaseKeywords, kKeywordTableBuckets);
    return keywords.table();
}

int Shader::writeBody(CommandIO* io) {
    if (!hasTransform) return 0;
    const Vector3& p = transform.pivot();
    const Vector3& t = transform.translate();
    const Vector3& r = transform.rotate();
    const Vector3& s = transform.scale();
    // The order pivot, translate, rotate, scale has to match readTransform. %g keeps six
    // significant digits, so 0.123456789 is saved as 0.123457.
    io->writeFormattedLine("transform\n\t%g %g %g\n\t%g %g %g\n\t%g %g %g\n\t%g %g %g\n", p.x, p.y, p.z, t.x, t.y, t.z,
                           r.x, r.y, r.z, s.x, s.y, s.z);
    return 0;
}

void Shader::copyFrom(const Shader& other) {
    shaderKind = other.shaderKind;
    hasTransform = other.hasTransform;
    transform = other.transform;
    textureMatrix = other.textureMatrix;
}

// The matrix is left out because setTransform derives it from the values compared here.
bool Shader::equalsBase(const Shader& other) const {
    return shaderKind == other.shaderKind && hasTransform == other.hasTransform &&
           sameVector(transform.pivot(), other.transform.pivot()) &&
           sameVector(transform.translate(), other.transform.translate()) &&
           sameVector(transform.rotate(), other.transform.rotate()) &&
           sameVector(transform.scale(), other.transform.scale());
}

// The base holds no reference into a scene, so there is nothing to move.
void Shader::relinkToScene(SceneX*, SceneX*, int) {}

bool Shader::openEditor(void*, int, int) {
    return false;
}

void Shader::textureSize(int& width, int& height) const {
    // ShaderBlock::maxTextureSize takes the larger side, so a kind that keeps this default
    // outweighs smaller sizes.
    width = 100000;
    height = 100000;
}

void Shader::setTransform(const Transform& source) {
    transform = source;
    const Vector3& t = transform.translate();
    const Vector3& r = transform.rotate();
    const Vector3& s = transform.scale();
    Matrix4 toCentre, translate, rotate, scale, back, m1, m2, m3;
    toCentre.makeTranslation(-0.5, -0.5, 0.0);
    translate.makeTranslation(t.x, t.y, t.z);
    rotate.makeEulerRotation(-r.x, -r.y, -r.z, "xyz");
    scale.makeScale(s.x, s.y, s.z);
    back.makeTranslation(0.5, 0.5, 0.0);
    // The factors apply from left to right, so the translation is scaled too: with a u translation
    // of 0.1 and a scale of 2, u = 0.5 goes to 0, 0.1, 0.2 and ends at 0.7.
    Matrix4::multiply(m1, toCentre, translate);
    Matrix4::multiply(m2, m1, rotate);
    Matrix4::multiply(m3, m2, scale);
    Matrix4::multiply(textureMatrix, m3, back);
    // An identity matrix clears the flag, which lets evaluation skip the matrix and writeBody skip
    // the text.
    hasTransform = !textureMatrix.isIdentity();
}
