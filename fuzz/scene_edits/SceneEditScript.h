#pragma once

// A script of scene edits played from bytes (create, re-parent, rename, delete, move), and what a save must
// keep of the result: every node's kind, name, parent and placement. The scene-edits fuzz target and the scene
// tests play the same scripts.
#include "foundation/LastErrorText.h"
#include "foundation/MemCmdIO.h"
#include "scene/DAGNode.h"
#include "scene/Group.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/LightX.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace scene_edits {

// Names users and the reader give, the reader's provisional forms among them, so that stored names meet the
// names the reader makes up while it reads them back.
inline const char* const kNames[] = {"object1",     "object2", "object7", "|VELL_GROUP2", "|VELL_GROUP3",
                                     "material5.1", "Box",     "box",     "Box.1",        "light4",
                                     "camera9",     "Node",    "Lid\"",   "Base"};
constexpr int kNameCount = sizeof kNames / sizeof kNames[0];

class Script {
public:
    Script(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    void play(SceneX* scene) {
        while (position_ + 2 <= size_) {
            const uint8_t op = next();
            const uint8_t arg = next();
            switch (op % 6) {
            case 0:
            case 1: create(scene, op / 6 % 4, arg); break;
            case 2: reparent(scene, arg, next()); break;
            case 3: rename(scene, arg, next()); break;
            case 4: destroy(scene, arg); break;
            default: move(scene, arg, next(), next()); break;
            }
        }
    }

private:
    uint8_t next() { return position_ < size_ ? data_[position_++] : 0; }

    static DAGNode* nodeAt(SceneX* scene, uint8_t which) {
        DynArray<SceneMember*>* lists[] = {scene->listForKind(kMemberObject), scene->listForKind(kMemberGroup),
                                           scene->listForKind(kMemberLight), scene->listForKind(kMemberCamera)};
        int total = 0;
        for (auto* list : lists) total += list->count();
        if (total == 0) return nullptr;
        int index = which % total;
        for (auto* list : lists) {
            if (index < list->count()) return static_cast<DAGNode*>((*list)[index]);
            index -= list->count();
        }
        return nullptr;
    }

    static bool taken(SceneX* scene, const char* name) { return scene->nameTable().contains(name, false, true) != 0; }

    static void create(SceneX* scene, int kind, uint8_t which) {
        char name[256];
        std::snprintf(name, sizeof name, "%s", kNames[which % kNameCount]);
        SceneMember::sanitizeMemberName(name);
        // New members get a free name, as the editors give them.
        if (taken(scene, name)) scene->makeUniqueName(name);
        if (taken(scene, name)) return; // built-in names are never made unique
        switch (kind) {
        case 0: new ObjectP(scene, name); break;
        case 1: new Group(scene, name); break;
        case 2: new LightX(scene, name); break;
        default: new CameraX(scene, name); break;
        }
    }

    static void reparent(SceneX* scene, uint8_t child, uint8_t parent) {
        DAGNode* node = nodeAt(scene, child);
        DAGNode* under = parent % 5 == 0 ? nullptr : nodeAt(scene, parent);
        if (node) node->setParentByName(under ? under->name() : "root");
    }

    static void rename(SceneX* scene, uint8_t which, uint8_t to) {
        DAGNode* node = nodeAt(scene, which);
        char name[256];
        std::snprintf(name, sizeof name, "%s", kNames[to % kNameCount]);
        SceneMember::sanitizeMemberName(name);
        if (node && !taken(scene, name)) node->rename(name);
    }

    static void destroy(SceneX* scene, uint8_t which) {
        if (DAGNode* node = nodeAt(scene, which)) scene->destroyMember(node);
    }

    static void move(SceneX* scene, uint8_t which, uint8_t x, uint8_t y) {
        if (DAGNode* node = nodeAt(scene, which)) {
            node->transform().setTranslate(Vector3{(x - 128) / 4.0, (y - 128) / 8.0, 0.5});
            if (x % 7 == 0) node->transform().setRotate(Vector3{0, 0, y * 1.5});
        }
    }

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// What a save keeps of one node: its local placement as the file writes it (a re-parented node's angles are
// the search's approximation of its matrix, and the file keeps those angles).
struct NodeState {
    int kind = 0;
    std::string parent;
    Vector3 placement[3]; // translate, rotate, scale
};

inline std::map<std::string, NodeState> statesOf(SceneX* scene) {
    std::map<std::string, NodeState> states;
    for (int kind : {kMemberObject, kMemberGroup, kMemberLight, kMemberCamera}) {
        DynArray<SceneMember*>* list = scene->listForKind(kind);
        for (int i = 0; i < list->count(); ++i) {
            auto* node = static_cast<DAGNode*>((*list)[i]);
            NodeState state;
            state.kind = kind;
            state.parent = node->parent() ? node->parent()->name() : "";
            Transform& transform = node->transform();
            state.placement[0] = transform.translate();
            state.placement[1] = transform.rotate();
            state.placement[2] = transform.scale();
            states[node->name()] = state;
        }
    }
    return states;
}

// Empty when both scenes hold the same nodes under the same parents with the same placements (within the six
// decimals the file keeps), else the first difference.
inline std::string compareStates(const std::map<std::string, NodeState>& before,
                                 const std::map<std::string, NodeState>& after) {
    for (const auto& [name, state] : before) {
        auto found = after.find(name);
        if (found == after.end()) return "lost node '" + name + "'";
        const NodeState& other = found->second;
        if (other.kind != state.kind) return "node '" + name + "' changed kind";
        if (other.parent != state.parent)
            return "node '" + name + "' moved from '" + state.parent + "' to '" + other.parent + "'";
        for (int k = 0; k < 3; ++k) {
            const Vector3& a = state.placement[k];
            const Vector3& b = other.placement[k];
            for (double difference : {a.x - b.x, a.y - b.y, a.z - b.z}) {
                if (!(std::fabs(difference) <= 2e-6)) return "node '" + name + "' changed its placement";
            }
        }
    }
    for (const auto& entry : after) {
        if (before.count(entry.first) == 0) return "new node '" + entry.first + "'";
    }
    return "";
}

// Saves the scene as a document does and reads the text into a new scene: the scene, or null with the
// reader's message.
inline SceneX* saveAndReload(SceneX* scene, std::string* message) {
    struct Block {
        HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 16);
        ~Block() { GlobalFree(handle); }
    } block;
    scene->markInUse(1);
    {
        MemCmdIO out(scene);
        out.setOutput(block.handle, 0);
        scene->writeBody(&out);
        out.finishOutput();
    }
    auto copy = std::make_unique<SceneX>();
    MemCmdIO in(copy.get());
    in.setInput(block.handle, 0);
    if (SceneTextReader::read(copy.get(), &in) != 0) {
        if (message) *message = lastErrorText();
        return nullptr;
    }
    return copy.release();
}

// What a caller's save must keep of each object beyond its placement, by object name.
using ObjectFacts = std::map<std::string, std::string>;

// Saves the scene, reads it back and compares both the placements and the facts `factsOf` tells of every
// object: empty when everything came back, else what was lost or changed. `afterSave` runs once the copy is read,
// before anything is compared (a program lets go of the scene it showed there).
template <class FactsOf, class AfterSave>
std::string reloadDifference(SceneX* scene, FactsOf factsOf, AfterSave afterSave) {
    const ObjectFacts facts = factsOf(scene);
    const auto states = statesOf(scene);
    std::string message;
    std::unique_ptr<SceneX> again(saveAndReload(scene, &message));
    afterSave();
    if (!again) return "a saved scene does not read back: " + message;
    const std::string difference = compareStates(states, statesOf(again.get()));
    if (!difference.empty()) return "a saved scene reads back different: " + difference;
    const ObjectFacts reread = factsOf(again.get());
    for (const auto& [name, fact] : facts) {
        auto found = reread.find(name);
        if (found == reread.end()) return "an object is lost: " + name;
        if (found->second != fact)
            return "an object reads back different: " + name + ": " + fact + " / " + found->second;
    }
    return "";
}

} // namespace scene_edits
