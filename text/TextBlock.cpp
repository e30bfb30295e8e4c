#include "text/TextBlock.h"

#include "foundation/CommandIO.h"

#include <cstdio>

namespace {

int readIsLinked(CommandIO* io, CommandEnabler* object) {
  int value = 0;
  if (io->readSwitch(&value) != 0) return -1;
  static_cast<TextBlock*>(object)->setLinkState(value == 1 ? 1 : TextBlock::kUnlinked);
  return 0;
}

}  // namespace

TextBlock::TextBlock(SceneX* scene, const char* name) : SceneTextBlock(scene, kMemberTextBlock, name) {}

TextBlock::TextBlock(SceneX* scene, const char* name, TextBlock* source)
    : SceneTextBlock(scene, kMemberTextBlock, name), linkState_(source->linkState_) {
  for (int i = 0; i < source->charCount(); ++i) chars_.append(source->charAt(i));
  setOfficialName(source->officialName_);
}

TextBlock::TextBlock(SceneX* target, TextBlock* source, int mode)
    : SceneTextBlock(target, source, mode), linkState_(source->linkState_) {
  for (int i = 0; i < source->charCount(); ++i) chars_.append(source->charAt(i));
  setOfficialName(source->officialName_);
}

void TextBlock::appendChar(const TextChar* character) { chars_.append(character ? *character : TextChar()); }

bool TextBlock::removeCharacter(int index) {
  if (index >= 0 && index < chars_.count()) chars_.removeAt(index, 1, false);
  return chars_.count() == 0;
}

void TextBlock::setOfficialName(const char* name) {
  std::snprintf(officialName_, sizeof officialName_, "%s", name ? name : "");
}

int TextBlock::writeBody(CommandIO* io) {
  int result = SceneMember::writeBody(io);
  if (result != 0) return result;
  io->writeFormattedLine("IsLinked %d\n", isLinked() ? 1 : 0);
  return 0;
}

NameTable* TextBlock::keywordTable() {
  static KeywordTable keywords([](NameTable& table) {
    registerNameKeyword(table);
    registerKeywordIn(table, "IsLinked", readIsLinked);
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
  });
  return keywords.table();
}

const char* TextBlock::className() const { return "TextBlock"; }
int TextBlock::memberKind() const { return kMemberTextBlock; }
void TextBlock::markUsed() { setUsedMark(); }
