#include "animation/VellTrackManager.h"

#include "foundation/NameTable.h"
#include "scene/SceneMember.h"

VellTrackManager::~VellTrackManager() = default;

int VellTrackManager::writeBody(CommandIO*) {
    return 0;
}

NameTable* VellTrackManager::keywordTable() {
    static KeywordTable keywords([](NameTable&) {});
    return keywords.table();
}

const char* VellTrackManager::className() const {
    return "VellTrackManager";
}
