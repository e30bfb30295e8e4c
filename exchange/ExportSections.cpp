// Which material parts of a pass become sections of a FACT or LightWave file, and their names.
#include "exchange/ExportSections.h"

#include "exchange/ExportPasses.h"
#include "foundation/BusyCursor.h"
#include "geometry/PolygonView.h"
#include "scene/Object.h"

namespace {

// Polygons without a part count in the slot after the parts.
constexpr int kUnassigned = kExportPartCount;
constexpr int kCursorPolygons = 5000;

} // namespace

std::vector<ExportSection> exportSections(Object* object, PackedObjDB& geometry, const ExportPasses& passes, int pass,
                                          long& polygonsSeen, BusyCursor& cursor) {
    int counts[kExportPartCount + 1] = {};
    for (int i = 0, n = geometry.polygonCount(); i < n; ++i) {
        const PolygonView p = PolygonView::read(geometry, i);
        if (p.kind != 0) continue;
        if (p.material >= 0 && p.material < kExportPartCount)
            ++counts[p.material];
        else if (p.material == -1)
            ++counts[kUnassigned];
        else
            continue;
        if (++polygonsSeen % kCursorPolygons == 0) cursor.step();
    }
    std::vector<ExportSection> sections;
    const std::string frame = passes.isSequence() ? "-Frm" + std::to_string(pass + 1) : "";
    const std::string base = std::string(object->name()) + frame + "-Section ";
    for (int part = 0; part < kExportPartCount; ++part)
        if (counts[part] > 0) sections.push_back({part, base + std::to_string(part + 1)});
    if (sections.empty() && counts[kUnassigned] > 0) sections.push_back({-1, "Vell Export" + frame});
    return sections;
}
