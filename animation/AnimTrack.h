#pragma once

#include "foundation/NameRef.h"
#include "foundation/NameTable.h"
#include "scene/SceneMember.h"

class DAGNode;

// The least of an animation track that the scene graph needs: a member of its own kind that refers to its
// animated node by name. Segments, poses and evaluation belong to the animation subsystem.
class AnimTrack : public SceneMember {
public:
  AnimTrack(SceneX* scene, const char* name, int trackType);
  AnimTrack(SceneX* scene, const char* name, AnimTrack* source);
  AnimTrack(SceneX* target, AnimTrack* source, int mode);

  int writeBody(CommandIO* io) override;
  NameTable* keywordTable() override;
  const char* className() const override;
  int memberKind() const override;
  void markUsed() override;

  int trackType() const { return trackType_; }
  NameRef& trackNode() { return trackNode_; }
  // The animated member, or null.
  SceneMember* trackNodeMember() { return static_cast<SceneMember*>(trackNode_.target()); }
  void setTrackNodeByName(const char* name);

private:
  int trackType_;
  NameRef trackNode_;
};
