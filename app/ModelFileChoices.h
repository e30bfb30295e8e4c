#pragma once
// What the model import and export dialogs remember from one use to the next, and the record an export hands
// its writer.

#include <functional>

#include "foundation/DynArray.h"

class ExchangeNotes;
class Object;
class SceneX;

// The model formats by code, shared by import and export.
enum ModelFormatCode : int {
    kModelOwnObjects = 0,
    kModelFact = 1,
    kModelC4D = 2,
    kModelObj = 3,
    kModelDxf = 4,
    kModelLwo = 5,
    kModel3ds = 6,
    kModelFbx = 7,
    // The "All formats" row of the import dialog: no format chosen yet.
    kModelAllFormats = 9,
};

// The dialogs' choices, kept for the run of the program and never saved. Scales are factors (1.0 shows as
// 100.000 percent).
struct ModelFileChoices {
    int importCode = kModelAllFormats;
    bool moveToCentre = true;
    double importScale = 1.0;
    int exportCode = kModelOwnObjects;
    // 0 all objects, 1 the selected ones, 2 the visible ones.
    int exportScope = 0;
    // 0 best (final: render geometry), 1 draft (preview geometry).
    int exportQuality = 0;
    bool bakeTransforms = true;
    double exportScale = 1.0;
};

// One export as the writer of its format sees it.
struct ModelExportRequest {
    int formatCode = kModelOwnObjects;
    // The scene the objects belong to (the own object files write what the objects use).
    SceneX* scene = nullptr;
    const char* path = nullptr;
    // 1 render geometry, 0 preview geometry.
    int variant = 1;
    bool bakeTransforms = true;
    float hardShadingAngle = 40.0f;
    // Where the writer leaves its messages for the user (none when null).
    ExchangeNotes* notes = nullptr;
};

// Writes the objects (a copy of the export's list, which the writer may empty) to the request's file; 0 or the
// writer's failure.
using ModelFileWriter = std::function<int(const ModelExportRequest& request, DynArray<Object*>& objects)>;

// The writer of every format of the table: the own object files, FACT, Cinema 4D, OBJ, DXF, LightWave and 3D
// Studio. FBX writes nothing and answers 0; an unknown code answers -1.
int writeModelFile(const ModelExportRequest& request, DynArray<Object*>& objects);

// The format of an import's extension (dot included): its first four characters compared without case, the rest
// as given; -1 for an extension outside the table. FBX gives its code although nothing reads it.
int modelFormatOfImportExtension(const char* extension);
// The format of an export's extension, compared exactly; -1 outside the table.
int modelFormatOfExportExtension(const char* extension);
// The type label of a code ("OBJ", "3DS", ...), "Unknown" outside 0..6.
const char* modelTypeLabel(int formatCode);
// The extension of the path's name part, dot included ("" without one).
const char* modelFileExtension(const char* path);
