#pragma once
// The sections in which the FACT and LightWave writers write one pass of an object: one per material part that
// has faces, named "<object>[-Frm<pass>]-Section <part + 1>"; or, when only polygons without a part have faces,
// one section of those named "Vell Export[-Frm<pass>]". Polygons without a part are left out in the first case.

#include <string>
#include <vector>

class BusyCursor;
class ExportPasses;
class Object;
class PackedObjDB;

struct ExportSection {
    // The material part of the section's polygons, -1 for those without one.
    int part = 0;
    std::string name;
};

// Material parts a writer gives sections.
constexpr int kExportPartCount = 6;

// The sections of the pass, in part order; none when no face has a part or none. `polygonsSeen` counts the faces
// of the whole export, and the cursor steps every 5000.
std::vector<ExportSection> exportSections(Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass,
                                          long& polygonsSeen, BusyCursor& cursor);
