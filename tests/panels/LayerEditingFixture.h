// The layer list's project with a host that changes the scene as the object manager does (deselecting and
// deleting for real), two glyphs of the text block on the text track and a second warp track; rows are found by
// name and clicked as the user clicks them.
#pragma once

#include <string>
#include <vector>

#include "LayerListFixture.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileT.h"
#include "foundation/Matrix4.h"
#include "toolkit/ovEvent.h"

namespace layerlisttest {

class EditingHost : public RecordingHost {
public:
    explicit EditingHost(SceneX* scene) : RecordingHost(scene), scene_(scene) {}
    void deselectAll() override {
        note("deselectAll", 0);
        scene_->clearSelection(true);
    }
    void deleteSelectedObjects() override {
        note("deleteSelectedObjects", 0);
        DynArray<SceneMember*> doomed;
        for (int i = 0; i < scene_->selectionCount(); ++i) doomed.append(scene_->selectionAt(i));
        scene_->clearSelection(false);
        for (SceneMember* member : doomed) scene_->destroyMember(member);
    }
    void recordSelectionUndo() override { ++selectionUndos; }
    void recordRenameUndo(const char* oldName, const char* newName) override {
        renames.push_back(std::string(oldName) + ">" + newName);
    }

    int selectionUndos = 0;
    std::vector<std::string> renames;

private:
    SceneX* scene_;
};

class LayerEditingTest : public LayerListTest {
protected:
    void SetUp() override {
        LayerListTest::SetUp();
        auto editing = std::make_unique<EditingHost>(&scene);
        editingHost = editing.get();
        host = std::move(editing);
    }

    // The project, the glyphs "T1" and "T2" of the text block under its null, and "Warp2" after "Warp".
    void buildEditingProject() {
        buildProject();
        glyph1 = makeGlyph("T1", 0);
        glyph2 = makeGlyph("T2", 1);
        auto* textTrack = static_cast<AnimTrack*>(scene.findTrack("Text_AnimTrack"));
        DynArray<SceneMember*> objects;
        for (SceneMember* member : {static_cast<SceneMember*>(textNull), static_cast<SceneMember*>(glyph1),
                                    static_cast<SceneMember*>(glyph2)})
            objects.append(member);
        textTrack->setAssociatedObjects(objects);
        warp2 = ObjectP::createNullObject(&scene, "Warp2", 0);
        trackFor(warp2, AnimTrack::kWarpTrack, {warp2});
        makeList();
        buildRows();
    }
    ObjectX* makeGlyph(const char* name, int index) {
        const std::string face = std::string(name) + "-face";
        new ProfileT(&scene, face.c_str(), block, index);
        auto* glyph = new ObjectX(&scene, name);
        glyph->setFaceByName(face.c_str());
        glyph->setParentByName("Text");
        return glyph;
    }
    VellLayer* row(const char* name) const {
        DynArray<VellLayer*> rows;
        list->collectAllRows(rows);
        for (VellLayer* each : rows)
            if (std::string(each->name()) == name) return each;
        return nullptr;
    }
    // The row's own click, with the modifier keys held.
    void click(VellLayer* target, bool shift = false, bool ctrl = false, bool alt = false) {
        ovEvent event;
        event.eventKind = ovControl::kNotifyKind;
        event.commandId = target->id();
        event.value = 0;
        event.shift = shift;
        event.control = ctrl;
        event.alt = alt;
        target->onCommand(event);
    }
    std::vector<std::string> selectedRows() const {
        DynArray<VellLayer*> rows;
        list->collectAllRows(rows);
        std::vector<std::string> names;
        for (VellLayer* each : rows)
            if (each->isSelected()) names.push_back(each->name());
        return names;
    }
    std::vector<std::string> selectedMembers() {
        std::vector<std::string> names;
        for (int i = 0; i < scene.selectionCount(); ++i) names.push_back(scene.selectionAt(i)->name());
        return names;
    }
    // Rows and members both selected, as a click leaves them.
    void select(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            VellLayer* each = row(name);
            each->setSelected(true, true);
        }
    }
    static void expectSamePlacement(const Matrix4& before, const Matrix4& after, const char* what) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(before.m[r][c], after.m[r][c], 1e-9) << what << " " << r << c;
    }

    EditingHost* editingHost = nullptr;
    ObjectX* glyph1 = nullptr;
    ObjectX* glyph2 = nullptr;
    ObjectP* warp2 = nullptr;
};

} // namespace layerlisttest
