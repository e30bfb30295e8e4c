// OrvalisApp's keyword table: the nested blocks an application block may hold, and its own end.
#include "app/OrvalisApp.h"

#include "foundation/CommandIO.h"

#include <cstring>

namespace {

// Class names in these blocks are short; a longer one is cut and then matches nothing.
constexpr int kClassNameSize = 64;

int beginBlock(CommandIO* io, CommandEnabler* object) {
    char name[kClassNameSize];
    if (io->readToken(name, sizeof name) != 0) return -1;
    auto* app = static_cast<OrvalisApp*>(object);
    if (app->beginBlockHook(name, io)) return 0;
    if (std::strcmp(name, "VellSceneManager") != 0) return -1;
    io->pushObject(&app->sceneManager());
    return 0;
}

int endBlock(CommandIO* io, CommandEnabler*) {
    char name[kClassNameSize];
    if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, "OrvalisApp") != 0) return -1;
    io->popObject();
    return 0;
}

void fillApplicationKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "begin", &beginBlock);
    CommandEnabler::registerKeywordIn(table, "end", &endBlock);
}

} // namespace

NameTable* OrvalisApp::keywordTable() {
    static KeywordTable keywords(fillApplicationKeywords, 7);
    return keywords.table();
}
