#pragma once
// An ASCII DXF file of 3DFACE entities as its parser leaves it: every face as four positions and one 4-sided
// polygon tagged with its layer, the layer names in order of first appearance, and per layer the name of the
// colour material its faces asked for (empty for none).

#include "exchange/GroupedMeshData.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct DxfFileData {
    GroupedMeshData mesh;
    std::vector<std::string> layerNames;
    std::vector<std::string> layerMaterials;
    std::unordered_map<std::string, int> layerIndex;
    // Each stored material name under its look-up key (findDXFMaterial).
    std::unordered_map<std::string, std::string> materialIndex;
    // The entities of ENTITIES the reader does not use, by type in order of first appearance, with how many.
    std::vector<std::pair<std::string, long>> skippedEntities;

    // The layer's index, appended when new (exact comparison).
    int findDXFLayer(const std::string& name);
    // The stored material name that the name finds: a stored name containing '.' is found by its part before
    // the first '.', any other by itself. Null when none.
    const std::string* findDXFMaterial(const std::string& name) const;
    void storeMaterial(int layer, const std::string& name);
    void countSkippedEntity(const std::string& type);
    // "12 POLYLINE, 3 INSERT": the skipped entities for a note; empty when none.
    std::string skippedEntityList() const;
};
