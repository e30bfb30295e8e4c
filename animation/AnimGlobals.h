#pragma once

#include "scene/SceneTiming.h"

// A scene's timing block: a member of its own kind, held by the scene directly, whose modified flag decides
// whether the scene writer writes it. Its block never carries a name line, since the scene already holds its
// name.
class AnimGlobals : public SceneTiming {
public:
    AnimGlobals(SceneX* scene, const char* name);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;
};
