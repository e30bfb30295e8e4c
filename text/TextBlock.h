#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "scene/SceneTextBlock.h"
#include "text/TextChar.h"

// A text block: its characters, its official name (the name of the object that stands for the whole text) and
// its link state.
class TextBlock : public SceneTextBlock {
public:
  static constexpr int kUnlinked = 2;

  TextBlock(SceneX* scene, const char* name);
  TextBlock(SceneX* scene, const char* name, TextBlock* source);
  TextBlock(SceneX* target, TextBlock* source, int mode);

  int writeBody(CommandIO* io) override;
  NameTable* keywordTable() override;
  const char* className() const override;
  int memberKind() const override;
  void markUsed() override;

  int charCount() const { return chars_.count(); }
  TextChar& charAt(int index) { return chars_[index]; }
  void appendChar(const TextChar* character);
  // Removes the character at the index; true when the block has no characters left.
  bool removeCharacter(int index) override;

  const char* officialName() const override { return officialName_; }
  void setOfficialName(const char* name);

  int linkState() const { return linkState_; }
  void setLinkState(int state) { linkState_ = state; }
  bool isLinked() const override { return linkState_ != kUnlinked; }

private:
  DynArray<TextChar> chars_;
  char officialName_[256] = {};
  int linkState_ = 1;
};
