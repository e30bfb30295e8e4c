// The application's flag service: builds the cloth of a flag from its settings, pinned and placed; remembers the
// settings and cloth of the flag rebuilt last (the current pair), whose wind tables the time setter reads; makes
// a fresh scene ready for flags; and stores one set of flag settings as a block under a version line.
#pragma once

#include "foundation/CommandEnabler.h"

class FlagUnit;
class SceneX;
class ovFlag;

class VellFlagUnitManager : public CommandEnabler {
public:
    static constexpr const char* kVersionText = "Drapiko Version 1.0";
    static constexpr const char* kOlderVersionText = "Vexilor Version 1.0";
    static constexpr const char* kVersionMessage =
        "\rFile version error. This file may have been created with a newer version of the software.";
    static constexpr int kVersionError = -2;

    VellFlagUnitManager();
    ~VellFlagUnitManager() override;
    VellFlagUnitManager(const VellFlagUnitManager&) = delete;
    VellFlagUnitManager& operator=(const VellFlagUnitManager&) = delete;

    // The version line and the current unit as a nested "FlagUnit" block; -1 without a current unit.
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellFlagUnitManager"; }

    // Names the current pair; either may be null. A cloth named here is never the manager's to delete.
    void setCurrent(FlagUnit* unit, ovFlag* cloth);
    // Clears the pair where it names this unit or cloth, which are about to go.
    void forget(const FlagUnit* unit, const ovFlag* cloth);
    FlagUnit* currentUnit() const { return currentUnit_; }
    ovFlag* currentCloth() const { return currentCloth_; }

    // A new cloth of the unit (null: the current unit), pinned by its lock edge and points, its rest state saved
    // and placed by the unit's placement and nudge; it becomes the current cloth. A cloth the manager built
    // before and nobody took (by naming a pair since) is deleted first. Null without any unit.
    ovFlag* buildCloth(FlagUnit* unit);

    // Makes a scene ready for the flag service: gives it "dflt_cam" when it has no camera, deletes its objects
    // and lights, and adds "FlagMaterial" and "FlagPoleMaterial" when missing. Give it the flag service's own,
    // new scene: it empties whatever scene it is handed.
    static void prepareFlagScene(SceneX* scene);

private:
    FlagUnit* currentUnit_ = nullptr;
    ovFlag* currentCloth_ = nullptr;
    // The cloth of the last build while no one has taken it.
    ovFlag* ownedCloth_ = nullptr;
};
