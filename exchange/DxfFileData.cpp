// The layer and material tables of a parsed DXF file.
#include "exchange/DxfFileData.h"

namespace {

// "DXF color 1.2", the unique variant of a material name, is found by "DXF color 1".
std::string lookupKey(const std::string& stored) {
    const size_t dot = stored.find('.');
    return dot == std::string::npos ? stored : stored.substr(0, dot);
}

} // namespace

int DxfFileData::findDXFLayer(const std::string& name) {
    // The candidate index is the current number of layers, and try_emplace uses it only when the
    // name is new. With two layers stored, a third name gets 2. The names and materials must then
    // grow together, since one index serves both.
    const auto [entry, added] = layerIndex.try_emplace(name, static_cast<int>(layerNames.size()));
    if (added) {
        layerNames.push_back(name);
        layerMaterials.emplace_back();
    }
    return entry->second;
}

const std::string* DxfFileData::findDXFMaterial(const std::string& name) const {
    // The returned pointer leads into the map's own entry, which stays valid when later materials
    // are added.
    const auto entry = materialIndex.find(name);
    return entry == materialIndex.end() ? nullptr : &entry->second;
}

void DxfFileData::storeMaterial(int layer, const std::string& name) {
    // The layer must be an index from findDXFLayer; it is not checked here.
    layerMaterials[layer] = name;
    // The first name stored under a key stays, so later look-ups keep finding the same material.
    materialIndex.try_emplace(lookupKey(name), name);
}

void DxfFileData::countSkippedEntity(const std::string& type) {
    // The linear search keeps the types in order of first appearance, which the note's text
    // follows.
    for (auto& [name, count] : skippedEntities)
        if (name == type) {
            ++count;
            return;
        }
    skippedEntities.emplace_back(type, 1);
}

std::string DxfFileData::skippedEntityList() const {
    std::string list;
    for (const auto& [name, count] : skippedEntities) {
        if (!list.empty()) list += ", ";
        list += std::to_string(count) + " " + name;
    }
    return list;
}
