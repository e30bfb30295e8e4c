#include "animation/VellTrackManager.h"

#include "foundation/NameTable.h"
#include "scene/SceneMember.h"

VellTrackManager::~VellTrackManager() = default;

int VellTrackManager::writeBody(CommandIO*) { return 0; }

NameTable* VellTrackManager::keywordTable() {
  static NameTable table(SceneMember::kKeywordTableBuckets);
  return &table;
}

const char* VellTrackManager::className() const { return "VellTrackManager"; }
