#pragma once

#include "scene/SceneMember.h"

// The least of a scene's timing block that the scene graph needs: a member of its own kind, held by the scene
// directly, whose modified flag decides whether the scene writer writes it. Its settings belong to the
// animation subsystem; its block never carries a name line, since the scene already holds its name.
class AnimGlobals : public SceneMember {
public:
  AnimGlobals(SceneX* scene, const char* name);

  int writeBody(CommandIO* io) override;
  NameTable* keywordTable() override;
  const char* className() const override;
  int memberKind() const override;
  void markUsed() override;

  bool isModified() const { return modified_; }
  void setModified(bool on) { modified_ = on; }

private:
  bool modified_ = false;
};
