#pragma once

#include "scene/DAGNode.h"

// Object flag word.
enum ObjectFlag : uint32_t {
  kObjectTwoSided = 0x01,
  kObjectCullFront = 0x02,
  kObjectCullBack = 0x04,
  kObjectSelectsAsUnit = 0x08,
  kObjectTrackSwitch = 0x10,
  kObjectHasFragments = 0x20,
  kObjectIsFragment = 0x40,
  kObjectAnimateFragments = 0x80,
};

// Change bits that the object itself sets or reads.
enum ObjectChange : uint32_t {
  kObjectChangedShading = 0x01,
  kObjectChangedMaterials = 0x04,
  kObjectChangedPlacement = 0x08,
  kObjectChangedWarps = 0x20,
};

// Base of every renderable member of the node tree.
class Object : public DAGNode {
public:
  Object(SceneX* scene, const char* name);
  Object(SceneX* scene, const char* name, Object* source);
  Object(SceneX* target, Object* source, int mode);
  ~Object() override;

  int memberKind() const override;
  void registerKeywords(NameTable& table) override;

  void setObjectFlag(uint32_t bits, bool on);
  bool hasObjectFlag(uint32_t bits) const { return (flags_ & bits) != 0; }
  uint32_t objectFlags() const { return flags_; }

  virtual uint32_t changeBits() const { return changeBits_; }
  virtual bool hasChangeBits(uint32_t bits) const { return (changeBits_ & bits) != 0; }
  virtual void markChanged(uint32_t bits) { changeBits_ |= bits; }
  virtual void clearChangeBits(uint32_t bits) { changeBits_ &= ~bits; }
  virtual void onDeselected(bool notify);
  virtual void onSelected(bool notify);

  using DAGNode::collectDescendants;
  // Depth-first pre-order list of the object's descendants (parents before children).
  void collectDescendants(DynArray<DAGNode*>& out) { DAGNode::collectDescendants(out, true); }

  static void registerObjectKeywords(NameTable& table);

private:
  uint32_t flags_ = kObjectSelectsAsUnit | kObjectAnimateFragments;
  uint32_t changeBits_ = 0;
};
