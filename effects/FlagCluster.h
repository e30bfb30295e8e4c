#pragma once

#include "scene/ObjectC.h"

// A flag: the cluster of type 1 ("Flag") whose members are its cloth, poles and caps. It is read and written
// with its nested material stacks, and its materials go to the matching parts of its members.
class FlagCluster : public ObjectC {
public:
    FlagCluster(SceneX* scene, const char* name);
    FlagCluster(SceneX* scene, const char* name, Object* source);
    FlagCluster(SceneX* target, FlagCluster* source, int mode);

    NameTable* keywordTable() override;
    const char* className() const override { return "ObjectC-FlagCluster"; }
    int memberMaterialPart(Object* member, int part) override;
    void assignMemberMaterial(Object* member, int part, const char* name, bool front) override;

    // Copies the settings of another flag cluster (the cluster type included).
    void copySettingsFrom(FlagCluster* other);

    // The member objects by suffix: "Flag", "Pole1".."Pole4", "Cap1".."Cap4" after the cluster's name and '|'.
    Object* flagObject();
    Object* poleObject(int index);
    Object* capObject(int index);

private:
    Object* memberBySuffix(const char* suffix);
};
