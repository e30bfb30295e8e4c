// The model formats by code: their extensions, type labels and writers.
#include "app/ModelFileChoices.h"

#include <cctype>
#include <cstring>
#include <string>

#include "document/ObjectFiles.h"
#include "exchange/C4DExport.h"
#include "exchange/DxfExport.h"
#include "exchange/Export3DS.h"
#include "exchange/FactExport.h"
#include "exchange/LwoExport.h"
#include "exchange/ObjExport.h"

namespace {

// One row ties a code to its extension and label. Extensions are stored in lower case with the
// dot, because the look-up compares them exactly.
struct ModelFormatRow {
    int code;
    const char* extension;
    const char* label;
};

// In the order the import compares the extensions.
constexpr ModelFormatRow kFormats[] = {
    {kModelOwnObjects, ".ovo", "OVO"}, {kModelObj, ".obj", "OBJ"},     {kModelFact, ".fac", "FACT"},
    {kModelC4D, ".c4d", "C4D"},        {kModelDxf, ".dxf", "DXF"},     {kModelLwo, ".lwo", "LWO"},
    {kModel3ds, ".3ds", "3DS"},        {kModelFbx, ".fbx", "Unknown"},
};

// Handed to the OBJ and DXF writers, the two that take a line ending.
constexpr char kTextLineEnd[] = "\r\n";
// Only the first characters of an import's extension are compared without case.
constexpr std::size_t kFoldedExtensionLength = 4;

// The extension must not be null; both callers turn null into an empty string first, which matches
// no row and gives -1.
int formatOfExactExtension(const char* extension) {
    for (const ModelFormatRow& row : kFormats)
        if (std::strcmp(extension, row.extension) == 0) return row.code;
    return -1;
}

} // namespace

// Only the part after the last slash is searched, so a dot in a folder name does not count:
// "v1.2/cube" gives "", and "v1.2/cube.old.obj" gives ".obj". The result points into path and is
// valid only as long as path is.
const char* modelFileExtension(const char* path) {
    if (path == nullptr) return "";
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    const char* dot = std::strrchr(name, '.');
    return dot != nullptr ? dot : "";
}

int modelFormatOfImportExtension(const char* extension) {
    // Works on a copy, so the caller's text stays as it was. ".OBJ" becomes ".obj" and gives 3;
    // ".OBJX" becomes ".objX" and gives -1.
    std::string folded = extension != nullptr ? extension : "";
    for (std::size_t i = 0; i < folded.size() && i < kFoldedExtensionLength; ++i)
        folded[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(folded[i])));
    return formatOfExactExtension(folded.c_str());
}

int modelFormatOfExportExtension(const char* extension) {
    return formatOfExactExtension(extension != nullptr ? extension : "");
}

const char* modelTypeLabel(int formatCode) {
    // Code 7 (FBX) and code 9 (all formats) stop here, before the table is searched.
    if (formatCode < kModelOwnObjects || formatCode > kModel3ds) return "Unknown";
    for (const ModelFormatRow& row : kFormats)
        if (row.code == formatCode) return row.label;
    return "Unknown";
}

// The writers take the shared settings in differing order, variant before bakeTransforms for OBJ
// but after it for DXF, so check each call when a parameter changes. The own format gets neither
// variant nor notes.
int writeModelFile(const ModelExportRequest& request, DynArray<Object*>& objects) {
    switch (request.formatCode) {
    case kModelOwnObjects: return exportObjectFile(request.scene, request.path, objects);
    case kModelFact: return exportFACT(request.path, objects, request.variant, request.notes);
    case kModelC4D: return exportC4D(request.path, objects, request.hardShadingAngle, request.variant, request.notes);
    case kModelObj:
        return exportOBJ(request.path, objects, request.variant, request.bakeTransforms, kTextLineEnd, request.notes);
    case kModelDxf:
        return exportDXF(request.path, objects, request.bakeTransforms, request.variant, kTextLineEnd, request.notes);
    case kModelLwo:
        return exportLWO(request.path, objects, request.hardShadingAngle, request.bakeTransforms, request.variant,
                         request.notes);
    case kModel3ds: return export3DS(request.path, objects, request.bakeTransforms, request.variant, request.notes);
    // Answers as a success although no file is made.
    case kModelFbx: return 0;
    default: return -1;
    }
}
