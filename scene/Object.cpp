#include "scene/Object.h"

#include "foundation/CommandIO.h"
#include "scene/SceneX.h"

Object::Object(SceneX* scene, const char* name) : DAGNode(scene, kMemberObject, name) {}

Object::Object(SceneX* scene, const char* name, Object* source)
    : DAGNode(scene, kMemberObject, name, source) {
  flags_ = source->flags_;
}

Object::Object(SceneX* target, Object* source, int mode) : DAGNode(target, kMemberObject, source, mode) {
  flags_ = source->flags_;
}

Object::~Object() {
  // Take this very object out of the selection: toggling its selection target could pick an ancestor that
  // selects as a unit and leave a pointer to the destroyed object behind.
  if (isSelected()) scene()->deselectMember(this, true);
}

int Object::memberKind() const { return kMemberObject; }

void Object::setObjectFlag(uint32_t bits, bool on) {
  if (on) flags_ |= bits;
  else flags_ &= ~bits;
}

void Object::onDeselected(bool) {}
void Object::onSelected(bool) {}

namespace {

template <uint32_t Bit>
int readObjectFlag(CommandIO* io, CommandEnabler* object) {
  int value = 0;
  if (io->readSwitch(&value) == 0) static_cast<Object*>(object)->setObjectFlag(Bit, value != 0);
  return 0;
}

}  // namespace

void Object::registerObjectKeywords(NameTable& table) {
  registerNodeKeywords(table);
  registerKeywordIn(table, "has_fragments", readObjectFlag<kObjectHasFragments>);
  registerKeywordIn(table, "is_fragment", readObjectFlag<kObjectIsFragment>);
  registerKeywordIn(table, "animate_fragments", readObjectFlag<kObjectAnimateFragments>);
}

void Object::registerKeywords(NameTable& table) { registerObjectKeywords(table); }
