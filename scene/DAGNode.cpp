// DAGNode: a scene member with a place in space: a local transform, a parent and children by name, and display flags.
#include "scene/DAGNode.h"

#include "foundation/CommandIO.h"
#include "foundation/LastErrorText.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Parent chains are walked without recursion; a walk longer than this means a corrupted link, and stops.
constexpr int kMaxChainLength = 1 << 24;

bool isNodeKind(int kind) {
    return kind == kMemberNode || kind == kMemberObject || kind == kMemberLight || kind == kMemberCamera ||
           kind == kMemberGroup || kind == kMemberRoot;
}

// The node a reference names, or null when it names no member or a member that is not a node.
DAGNode* nodeOf(NameRef& ref) {
    auto* member = static_cast<SceneMember*>(ref.target());
    if (member == nullptr || !isNodeKind(member->kindCode())) return nullptr;
    return static_cast<DAGNode*>(member);
}

DAGNode* nodeOfMember(SceneMember* member) {
    if (member == nullptr || !isNodeKind(member->kindCode())) return nullptr;
    return static_cast<DAGNode*>(member);
}

} // namespace

DAGNode::DAGNode(SceneX* scene, int kind, const char* name) : SceneMember(scene, kind, name), transform_("trs", "xyz") {
    if (kind != kMemberRoot) placeBelowRoot();
}

DAGNode::DAGNode(SceneX* scene, int kind, const char* name, DAGNode* templateNode)
    : SceneMember(scene, kind, name), transform_("trs", "xyz") {
    copyPlacementFrom(templateNode);
    if (kind != kMemberRoot) placeBelowRoot();
}

DAGNode::DAGNode(SceneX* target, int kind, DAGNode* source, int mode)
    : SceneMember(target, source, mode), transform_("trs", "xyz") {
    // The kind is the source's (the scene listed the copy under it); kind only tells whether this is a root.
    copyPlacementFrom(source);
    if (kind != kMemberRoot) placeBelowRoot();
}

DAGNode::~DAGNode() {
    dying_ = true;
    // Children move to this node's parent and keep their place in the world.
    for (int i = children_.count() - 1; i >= 0; --i) {
        if (DAGNode* child = nodeOf(children_[i])) child->setParent(parent_);
    }
    if (DAGNode* oldParent = nodeOf(parent_)) {
        NameRef self(nameRef());
        oldParent->removeChild(self);
    }
}

void DAGNode::placeBelowRoot() {
    setParentByName("root");
}

NameTable* DAGNode::keywordTable() {
    static KeywordTable keywords([](NameTable& table) { registerNodeKeywords(table); });
    return keywords.table();
}

const char* DAGNode::className() const {
    return "DAGNode";
}
int DAGNode::memberKind() const {
    return kMemberNode;
}
void DAGNode::markUsed() {
    setUsedMark();
}

void DAGNode::copyPlacementFrom(DAGNode* other) {
    flags_ = other->flags_;
    transform_ = other->transform_;
}

Transform& DAGNode::transform() {
    return transform_;
}

Transform DAGNode::worldTransform() {
    Transform world(transform());
    world.setMatrix(worldMatrix());
    return world;
}

void DAGNode::repairSelfParent() {
    // A node recorded as its own parent moves below the root without a placement change: there is no sound
    // parent matrix to keep its world placement against.
    NameRef self(nameRef());
    removeChild(self);
    NameRef root(&scene()->nameTable(), "root", nullptr);
    if (DAGNode* rootNode = nodeOf(root); rootNode && rootNode != this) {
        rootNode->appendChild(self);
        parent_ = root;
        Transform::notePlacementChange();
    } else {
        parent_ = NameRef();
        Transform::notePlacementChange();
    }
}

const Matrix4& DAGNode::worldMatrix() {
    if (nodeOf(parent_) == this) repairSelfParent();

    // Gather the chain up to the root (or the topmost node), then compose it from the top down, exactly as a
    // recursive evaluation would, so every ancestor's stored world matrix is brought up to date as well.
    DAGNode* local[64];
    DynArray<DAGNode*> overflow;
    int depth = 0;
    auto push = [&](DAGNode* node) {
        if (depth < 64)
            local[depth] = node;
        else
            overflow.append(node);
        ++depth;
    };
    auto at = [&](int i) { return i < 64 ? local[i] : overflow[i - 64]; };

    push(this);
    DAGNode* node = this;
    while (!node->isRoot() && depth < kMaxChainLength) {
        DAGNode* up = nodeOf(node->parent_);
        if (up == nullptr || up == node) break;
        push(up);
        node = up;
    }

    DAGNode* top = at(depth - 1);
    // Through the virtual transform: nodes that place themselves from their own parameters rebuild it there.
    top->worldMatrix_ = top->transform().matrix();
    for (int i = depth - 2; i >= 0; --i) {
        DAGNode* child = at(i);
        DAGNode* parentNode = at(i + 1);
        Matrix4::multiply(child->worldMatrix_, child->transform().matrix(), parentNode->worldMatrix_);
        if (child->kindCode() == kMemberObject && !child->dying_) {
            static_cast<Object*>(child)->markChanged(kObjectChangedPlacement);
        }
    }
    return worldMatrix_;
}

bool DAGNode::intersectsSegment(const Vector3& p0, const Vector3& p1) {
    Matrix4 inverse;
    Matrix4::inverse(inverse, worldMatrix());
    Vector3 a, b;
    Matrix4::transformPoint(a, inverse, p0);
    Matrix4::transformPoint(b, inverse, p1);
    return segmentMeetsBox(a, b, localBounds(0));
}

bool DAGNode::segmentMeetsBox(const Vector3& a, const Vector3& b, const Bounds3& box) {
    const double start[3] = {a.x, a.y, a.z};
    const double delta[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double lo[3] = {box.xmin, box.ymin, box.zmin};
    const double hi[3] = {box.xmax, box.ymax, box.zmax};
    double tmin = 0.0, tmax = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        if (delta[axis] == 0.0) {
            if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
            continue;
        }
        double t1 = std::clamp((lo[axis] - start[axis]) / delta[axis], -1e20, 1e20);
        double t2 = std::clamp((hi[axis] - start[axis]) / delta[axis], -1e20, 1e20);
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        if (tmax < tmin) return false;
    }
    return true;
}

Bounds3 DAGNode::parentBounds(int) {
    return Bounds3{0, 0, 0, 0, 0, 0};
}
Bounds3 DAGNode::localBounds(int) {
    return Bounds3{0, 0, 0, 0, 0, 0};
}

Bounds3 DAGNode::worldBounds() {
    Bounds3 local = localBounds(0);
    Bounds3 world = Bounds3();
    const Matrix4& m = worldMatrix();
    Vector3 corners[8];
    local.corners(corners);
    for (const Vector3& corner : corners) {
        Vector3 p;
        Matrix4::transformPoint(p, m, corner);
        world.extendByPoint(p);
    }
    return world;
}

void DAGNode::registerKeywords(NameTable& table) {
    registerNodeKeywords(table);
}

// ---- hierarchy ----

DAGNode* DAGNode::parent() {
    return nodeOf(parent_);
}

bool DAGNode::hasAncestorOrSelf(DAGNode* node) {
    DAGNode* walk = this;
    for (int steps = 0; walk != nullptr && steps < kMaxChainLength; ++steps) {
        if (walk == node) return true;
        DAGNode* up = nodeOf(walk->parent_);
        if (up == walk) break;
        walk = up;
    }
    return false;
}

DAGNode* DAGNode::topLevelAncestor() {
    if (isRoot()) return this;
    DAGNode* node = this;
    for (int steps = 0; steps < kMaxChainLength; ++steps) {
        DAGNode* up = nodeOf(node->parent_);
        if (up == nullptr || up == node) return nullptr;
        if (up->isRoot()) return node;
        node = up;
    }
    return nullptr;
}

void DAGNode::setParent(NameRef& parentRef) {
    DAGNode* newParent = nodeOf(parentRef);
    // Refuse a parent that would close a loop: this node itself or one of its descendants.
    if (newParent == nullptr || newParent->hasAncestorOrSelf(this)) return;

    NameRef self(nameRef());
    DAGNode* oldParent = nodeOf(parent_);
    if (oldParent == nullptr) {
        newParent->appendChild(self);
        parent_ = parentRef;
        Transform::notePlacementChange();
        return;
    }

    Matrix4 oldWorld = worldMatrix();
    oldParent->removeChild(self);
    newParent->appendChild(self);
    parent_ = parentRef;
    Transform::notePlacementChange();
    keepWorldPlacement(oldWorld, newParent);
}

void DAGNode::keepWorldPlacement(const Matrix4& oldWorld, DAGNode* newParent) {
    Matrix4 parentInverse, newLocal;
    Matrix4::inverse(parentInverse, newParent->worldMatrix());
    Matrix4::multiply(newLocal, oldWorld, parentInverse);
    const Matrix4& current = transform_.matrix();
    if (Matrix4::rotationDistance(current, newLocal) > 0.0001) {
        transform_.setMatrix(newLocal);
    } else {
        Vector3 a = current.translation(), b = newLocal.translation();
        double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) > 0.001) transform_.setMatrix(newLocal);
    }
}

void DAGNode::reparentAll(const DynArray<DAGNode*>& nodes, const DynArray<DAGNode*>& newParents) {
    struct Move {
        DAGNode* node;
        DAGNode* newParent;
        Matrix4 oldWorld;
    };
    std::vector<Move> moves;
    std::unordered_set<DAGNode*> moving;
    std::unordered_set<DAGNode*> oldParents;
    std::unordered_set<DAGNode*> candidates;
    for (int i = 0; i < nodes.count() && i < newParents.count(); ++i)
        if (nodes[i] && newParents[i]) candidates.insert(nodes[i]);
    // A new parent that is moving, or below a moving node, could close a loop once the moves are done: such a move
    // is refused, as setParent refuses a parent below the node.
    auto belowAMove = [&candidates](DAGNode* parent) {
        for (int steps = 0; parent && steps < kMaxChainLength; parent = parent->parent(), ++steps)
            if (candidates.count(parent)) return true;
        return false;
    };
    for (int i = 0; i < nodes.count() && i < newParents.count(); ++i) {
        DAGNode* node = nodes[i];
        DAGNode* newParent = newParents[i];
        if (!node || !newParent || node->parent() == newParent || belowAMove(newParent)) continue;
        if (!moving.insert(node).second) continue;
        moves.push_back({node, newParent, node->worldMatrix()});
        if (DAGNode* oldParent = node->parent()) oldParents.insert(oldParent);
    }
    for (DAGNode* oldParent : oldParents) {
        DynArray<NameRef> kept;
        for (NameRef& child : oldParent->children_)
            if (!moving.count(nodeOf(child))) kept.append(child);
        oldParent->children_ = kept;
    }
    for (Move& move : moves) {
        NameRef self(move.node->nameRef());
        const bool hadParent = move.node->parent() != nullptr;
        move.newParent->appendChild(self);
        move.node->parent_ = move.newParent->nameRef();
        Transform::notePlacementChange();
        if (hadParent) move.node->keepWorldPlacement(move.oldWorld, move.newParent);
    }
}

void DAGNode::setParentByName(const char* name) {
    NameRef ref(&scene()->nameTable(), name, nullptr);
    setParent(ref);
}

int DAGNode::childCount(bool recursive) {
    if (!recursive) return children_.count();
    int total = 0;
    DynArray<DAGNode*> stack;
    stack.append(this);
    while (stack.count() > 0) {
        DAGNode* node = stack[stack.count() - 1];
        stack.setCount(stack.count() - 1);
        total += node->children_.count();
        for (int i = 0; i < node->children_.count(); ++i) {
            if (DAGNode* child = nodeOf(node->children_[i])) stack.append(child);
        }
        if (total > kMaxChainLength) break;
    }
    return total;
}

DAGNode* DAGNode::childAt(int index) {
    return nodeOf(children_[index]);
}

void DAGNode::appendChild(NameRef& child) {
    children_.append(child);
}

void DAGNode::appendChildByName(const char* name) {
    NameRef ref(&scene()->nameTable(), name, nullptr);
    appendChild(ref);
}

void DAGNode::removeChild(NameRef& child) {
    // From the end: a node read or destroyed last stands last, which keeps building and tearing down a scene of
    // many top-level nodes linear.
    for (int i = children_.count() - 1; i >= 0; --i) {
        if (children_[i].equals(child)) {
            children_.removeAt(i, 1, false);
            return;
        }
    }
}

void DAGNode::collectDescendants(DynArray<DAGNode*>& out, bool preOrder) {
    // Depth first without recursion. Pre-order pushes children last-first so the first child is visited first;
    // post-order is the reverse of a pre-order that visits the last child first.
    DynArray<DAGNode*> stack;
    int first = out.count();
    for (int i = 0; i < children_.count(); ++i) {
        int index = preOrder ? children_.count() - 1 - i : i;
        if (DAGNode* child = nodeOf(children_[index])) stack.append(child);
    }
    while (stack.count() > 0 && out.count() - first < kMaxChainLength) {
        DAGNode* node = stack[stack.count() - 1];
        stack.setCount(stack.count() - 1);
        out.append(node);
        int n = node->children_.count();
        for (int i = 0; i < n; ++i) {
            int index = preOrder ? n - 1 - i : i;
            if (DAGNode* child = nodeOf(node->children_[index])) stack.append(child);
        }
    }
    if (!preOrder) {
        for (int i = first, j = out.count() - 1; i < j; ++i, --j) std::swap(out[i], out[j]);
    }
}

int DAGNode::centerPivotOnDescendants(bool flat) {
    if (children_.count() == 0) return -1;
    DynArray<DAGNode*> descendants;
    collectDescendants(descendants, true);
    Bounds3 box = Bounds3();
    for (int i = 0; i < descendants.count(); ++i) box.extendByBounds(descendants[i]->worldBounds());
    Vector3 centre = box.center();
    if (flat) centre.z = 0.0;
    Matrix4 inverse;
    Matrix4::inverse(inverse, worldMatrix());
    Vector3 pivot;
    Matrix4::transformPoint(pivot, inverse, centre);
    Matrix4 previous = transform_.matrix();
    transform_.setPivot(pivot);
    transform_.setMatrix(previous);
    return 0;
}

void DAGNode::forgetHierarchy() {
    parent_ = NameRef();
    Transform::notePlacementChange();
    pendingParent_ = NameRef();
    children_.clear();
}

int DAGNode::linkPendingParents(SceneX* scene) {
    // The nodes whose parent was named before it was read, with the parent their name now names.
    std::vector<std::pair<DAGNode*, DAGNode*>> moves;
    std::unordered_map<DAGNode*, DAGNode*> movedTo;
    for (int kind : {kMemberCamera, kMemberLight, kMemberGroup, kMemberObject}) {
        DynArray<SceneMember*>* list = scene->listForKind(kind);
        for (int i = 0; list && i < list->count(); ++i) {
            DAGNode* node = nodeOfMember((*list)[i]);
            if (node == nullptr || node->pendingParent_.entry() == nullptr) continue;
            DAGNode* parent = nodeOf(node->pendingParent_);
            node->pendingParent_ = NameRef();
            if (parent == nullptr || parent == nodeOf(node->parent_)) continue;
            if (movedTo.emplace(node, parent).second) moves.emplace_back(node, parent);
        }
    }
    if (moves.empty()) return 0;

    // Refuse the whole set when the parents it names would form a loop. Every node is entered once: a walk up
    // stops at the root, at the end of a chain or at a node an earlier walk cleared.
    auto parentAfterMoves = [&](DAGNode* node) {
        auto found = movedTo.find(node);
        return found != movedTo.end() ? found->second : nodeOf(node->parent_);
    };
    enum : char { kOnWalk = 1, kCleared = 2 };
    std::unordered_map<DAGNode*, char> state;
    std::vector<DAGNode*> walk;
    for (const auto& move : moves) {
        walk.clear();
        DAGNode* node = move.first;
        while (node != nullptr && !node->isRoot() && state[node] == 0) {
            state[node] = kOnWalk;
            walk.push_back(node);
            node = parentAfterMoves(node);
        }
        if (node != nullptr && state[node] == kOnWalk) {
            DAGNode* parent = parentAfterMoves(node);
            setLastErrorText("Scene error: parent <<%s>> of <<%s>> would close a loop.", parent ? parent->name() : "",
                             node->name());
            return -1;
        }
        for (DAGNode* cleared : walk) state[cleared] = kCleared;
    }

    // Take the moved nodes off their old parents, one pass over each parent's list, then link them in order.
    std::unordered_set<DAGNode*> oldParents;
    for (const auto& move : moves) {
        if (DAGNode* old = nodeOf(move.first->parent_)) oldParents.insert(old);
    }
    for (DAGNode* old : oldParents) {
        DynArray<NameRef> kept;
        kept.reserve(old->children_.count());
        for (int i = 0; i < old->children_.count(); ++i) {
            DAGNode* child = nodeOf(old->children_[i]);
            if (child == nullptr || movedTo.count(child) == 0 || nodeOf(child->parent_) != old)
                kept.append(old->children_[i]);
        }
        old->children_ = kept;
    }
    for (const auto& move : moves) {
        NameRef self(move.first->nameRef());
        move.second->appendChild(self);
        move.first->parent_ = NameRef(move.second->nameRef());
        Transform::notePlacementChange();
    }
    return 0;
}

// ---- flags ----

void DAGNode::setNodeFlag(uint32_t bits, bool on) {
    if (on)
        flags_ |= bits;
    else
        flags_ &= ~bits;
}

bool DAGNode::allBits(uint32_t bit, bool inherited) {
    if (!(flags_ & bit)) return false;
    if (!inherited) return true;
    DAGNode* node = this;
    for (int steps = 0; steps < kMaxChainLength; ++steps) {
        DAGNode* up = nodeOf(node->parent_);
        if (up == nullptr || up->isRoot() || up == node) return true;
        if (!(up->flags_ & bit)) return false;
        node = up;
    }
    return true;
}

bool DAGNode::anyBit(uint32_t bit, bool inherited) {
    if (flags_ & bit) return true;
    if (!inherited) return false;
    DAGNode* node = this;
    for (int steps = 0; steps < kMaxChainLength; ++steps) {
        DAGNode* up = nodeOf(node->parent_);
        if (up == nullptr || up->isRoot() || up == node) return false;
        if (up->flags_ & bit) return true;
        node = up;
    }
    return false;
}

bool DAGNode::isActiveAndVisible() {
    return hasNodeFlag(kNodeVisible) && !hasNodeFlag(kNodeAnimationHidden) && isVisibleInherited();
}

// ---- scene text ----

namespace {

// Writes "<keyword> x y z" with six decimals. A value that rounds to zero is written without a sign: placements
// worked out from other values (a look-at camera's angles) come out as -0.0000001 one time and 0 the next, and
// the file would otherwise change each time it is read and saved.
void writeTriple(CommandIO* io, const char* keyword, const Vector3& v) {
    const auto unsignedZero = [](double value) { return std::fabs(value) < 5e-7 ? 0.0 : value; };
    io->writeFormattedLine("%s %lf %lf %lf\n", keyword, unsignedZero(v.x), unsignedZero(v.y), unsignedZero(v.z));
}

} // namespace

int DAGNode::writeBody(CommandIO* io) {
    int result = SceneMember::writeBody(io);
    if (result != 0) return result;
    auto bit = [this](uint32_t b) { return (flags_ & b) ? 1 : 0; };
    io->writeFormattedLine("vis %d\n", bit(kNodeVisible));
    io->writeFormattedLine("solo %d\n", bit(kNodeSolo));
    io->writeFormattedLine("solo_ghost %d\n", bit(kNodeSoloGhost));
    io->writeFormattedLine("locked %d\n", bit(kNodeLocked));
    io->writeFormattedLine("editor_vis %d\n", bit(kNodeEditorVisible));
    io->writeFormattedLine("editor_solo %d\n", bit(kNodeEditorSolo));
    io->writeFormattedLine("editor_solo_ghost %d\n", bit(kNodeEditorSoloGhost));
    io->writeFormattedLine("open_hierarchy %d\n", bit(kNodeHierarchyOpen));
    const Transform& placed = transform();
    Vector3 t = placed.translate(), r = placed.rotate(), s = placed.scale(), p = placed.pivot();
    writeTriple(io, "translate", t);
    writeTriple(io, "rotate", r);
    io->writeFormattedLine("rotateOrder %s\n", placed.rotationOrder());
    writeTriple(io, "scale", s);
    writeTriple(io, "origin", p);
    char parentName[256] = "";
    if (DAGNode* up = parent()) std::snprintf(parentName, sizeof parentName, "%s", up->name());
    CommandEnabler::escapeQuotes(parentName);
    io->writeFormattedLine("parent \"%s\"\n", parentName);
    return 0;
}

namespace {

DAGNode* asNode(CommandEnabler* object) {
    return static_cast<DAGNode*>(object);
}

// Placements no scene reaches: what the world matrices make of them (squares, products of three) would overflow
// into infinities and NaNs.
constexpr double kLargestPlacement = 1e12;

int readVectorInto(CommandIO* io, CommandEnabler* object, void (Transform::*setter)(const Vector3&)) {
    double v[3];
    if (io->readVector3(v) != 0) return 0;
    if (std::fabs(v[0]) > kLargestPlacement || std::fabs(v[1]) > kLargestPlacement ||
        std::fabs(v[2]) > kLargestPlacement) {
        // Refused: the node keeps what it had, and the read counts the value as one it could not take.
        io->noteUnreadableValue("");
        return 0;
    }
    (asNode(object)->transform().*setter)(Vector3{v[0], v[1], v[2]});
    return 0;
}

int readTranslate(CommandIO* io, CommandEnabler* o) {
    return readVectorInto(io, o, &Transform::setTranslate);
}
int readRotate(CommandIO* io, CommandEnabler* o) {
    return readVectorInto(io, o, &Transform::setRotate);
}
int readScale(CommandIO* io, CommandEnabler* o) {
    return readVectorInto(io, o, &Transform::setScale);
}
int readOrigin(CommandIO* io, CommandEnabler* o) {
    return readVectorInto(io, o, &Transform::setPivot);
}

int readRotateOrder(CommandIO* io, CommandEnabler* object) {
    char token[7];
    if (io->readToken(token, sizeof token) == 0 && token[0] != '\0') {
        asNode(object)->transform().setRotationOrder(token);
    }
    return 0;
}

int readParent(CommandIO* io, CommandEnabler* object) {
    DAGNode* node = asNode(object);
    char token[256];
    if (io->readToken(token, sizeof token) != 0) {
        // A name longer than any member's is no parent: the node stays where it is, and the read says so.
        if (io->tokenFault() == CommandIO::TokenFault::TooLong) io->noteUnreadValue("parent");
        return 0;
    }
    NameRef ref(&node->scene()->nameTable(), token, nullptr);
    node->pendingParentRef() = NameRef(); // the last "parent" line of a block wins
    DAGNode* newParent = nodeOfMember(static_cast<SceneMember*>(ref.target()));
    // A parent written after its child is linked once the whole scene is read.
    if (newParent == nullptr) {
        if (token[0] != '\0') node->pendingParentRef() = ref;
        return 0;
    }
    // The file stores local values, so the transform is kept. The node itself or one of its descendants (a
    // loop) is refused; a node without children cannot have a descendant, which keeps deep chains linear.
    if (newParent == node->parent()) return 0;
    if (newParent == node || (node->childCount(false) > 0 && newParent->hasAncestorOrSelf(node))) return -1;
    NameRef self(node->nameRef());
    if (DAGNode* oldParent = node->parent()) oldParent->removeChild(self);
    newParent->appendChild(self);
    node->parentRef() = ref;
    Transform::notePlacementChange();
    return 0;
}

template <uint32_t Bit>
int readFlag(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) == 0) asNode(object)->setNodeFlag(Bit, value != 0);
    return 0;
}

} // namespace

void DAGNode::registerNodeKeywords(NameTable& table) {
    registerNameKeyword(table);
    registerKeywordIn(table, "translate", readTranslate);
    registerKeywordIn(table, "rotate", readRotate);
    registerKeywordIn(table, "rotateOrder", readRotateOrder);
    registerKeywordIn(table, "scale", readScale);
    registerKeywordIn(table, "origin", readOrigin);
    registerKeywordIn(table, "parent", readParent);
    registerKeywordIn(table, "enabled", readFlag<kNodeVisible>);
    registerKeywordIn(table, "vis", readFlag<kNodeVisible>);
    registerKeywordIn(table, "solo", readFlag<kNodeSolo>);
    registerKeywordIn(table, "solo_ghost", readFlag<kNodeSoloGhost>);
    registerKeywordIn(table, "locked", readFlag<kNodeLocked>);
    registerKeywordIn(table, "editor_vis", readFlag<kNodeEditorVisible>);
    registerKeywordIn(table, "editor_solo", readFlag<kNodeEditorSolo>);
    registerKeywordIn(table, "editor_solo_ghost", readFlag<kNodeEditorSoloGhost>);
    registerKeywordIn(table, "open_hierarchy", readFlag<kNodeHierarchyOpen>);
    registerKeywordIn(table, "link_children", readFlag<kNodeLinkChildren>);
}
