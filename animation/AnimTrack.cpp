#include "animation/AnimTrack.h"

#include "foundation/CommandIO.h"
#include "scene/SceneX.h"

#include <cstdio>

namespace {

int readTrackNode(CommandIO* io, CommandEnabler* object) {
  char token[256];
  if (io->readToken(token, sizeof token) < 0) return -1;
  static_cast<AnimTrack*>(object)->setTrackNodeByName(token);
  return 0;
}

}  // namespace

AnimTrack::AnimTrack(SceneX* scene, const char* name, int trackType)
    : SceneMember(scene, kMemberTrack, name), trackType_(trackType) {}

AnimTrack::AnimTrack(SceneX* scene, const char* name, AnimTrack* source)
    : SceneMember(scene, kMemberTrack, name), trackType_(source->trackType_) {
  if (SceneMember* node = source->trackNodeMember()) setTrackNodeByName(node->name());
}

AnimTrack::AnimTrack(SceneX* target, AnimTrack* source, int mode)
    : SceneMember(target, source, mode), trackType_(source->trackType_) {
  if (SceneMember* node = source->trackNodeMember()) setTrackNodeByName(node->name());
}

void AnimTrack::setTrackNodeByName(const char* name) { trackNode_ = NameRef(&scene()->nameTable(), name, nullptr); }

int AnimTrack::writeBody(CommandIO* io) {
  int result = SceneMember::writeBody(io);
  if (result != 0) return result;
  if (SceneMember* node = trackNodeMember()) {
    char quoted[256];
    std::snprintf(quoted, sizeof quoted, "%s", node->name());
    CommandEnabler::escapeQuotes(quoted);
    io->writeFormattedLine("trackNode \"%s\"\n", quoted);
  }
  return 0;
}

NameTable* AnimTrack::keywordTable() {
  static NameTable table(kKeywordTableBuckets);
  static const bool filled = (registerNameKeyword(table), registerKeywordIn(table, "trackNode", readTrackNode),
                              registerKeywordIn(table, "end", &CommandEnabler::handleEnd), true);
  (void)filled;
  return &table;
}

const char* AnimTrack::className() const { return "AnimTrack"; }
int AnimTrack::memberKind() const { return kMemberTrack; }

void AnimTrack::markUsed() {
  setUsedMark();
  if (SceneMember* node = trackNodeMember()) node->markUsed();
}
