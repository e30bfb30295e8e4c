// An application with its managers on a default scene of its own, and the panels the object manager talks to,
// each noting its calls in one journal.
#pragma once

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "document/DefaultScene.h"
#include "document/UndoSteps.h"
#include "panels/VellMultiTrackControl.h"
#include "panels/VellPanelStandIn.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "toolkit/ovPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ObjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.initialize());
        scene.reset(createDefaultScene("Untitled", true));
        app.sceneManager().setCurrentScene(scene.get());
        objects = app.objectManager();
        ASSERT_NE(objects, nullptr);
        // The application's timeline rows, through which the selection's track is found.
        ASSERT_NE(app.timelineRows(), nullptr);
        ASSERT_EQ(app.trackManager().timeline(), app.timelineRows());
    }
    void TearDown() override {
        if (app.frameManager() != nullptr) app.frameManager()->destroyPanels();
        app.sceneManager().setCurrentScene(nullptr);
    }

    // Builds the set-up window's panels and lets every panel note its calls in the journal.
    void openPanels() {
        VellFrameManager* frames = app.frameManager();
        frames->buildPanels(false, 1280, 1024);
        for (int kind = 0; kind < VellFrameManager::kPanelCount; ++kind)
            if (auto* panel = dynamic_cast<VellPanelStandIn*>(frames->findPanel(kind))) panel->setCallJournal(&journal);
    }

    ObjectP* sphere(const char* name, Object* parent = nullptr) {
        ObjectP* made = ObjectP::createSphereObject(scene.get(), name, 10);
        if (parent != nullptr) made->setParentByName(parent->name());
        return made;
    }

    // A track of its own for the object, as the track manager makes one: a node "<name> Track" that the object
    // hangs under, the track "<name> Track_AnimTrack" and its first pose. The selection is the track's node.
    AnimTrack* trackFor(Object* object) {
        DynArray<SceneMember*> list;
        list.append(object);
        VellTrackManager::NewTrack options;
        // Selected, so that the timeline's Add Pose gives the new row its pose.
        options.select = true;
        options.firstPose = true;
        options.removeFromOtherTracks = true;
        AnimTrack* track = app.trackManager().addTrack((std::string(object->name()) + " Track").c_str(), list,
                                                       AnimTrack::kObjectTrack, options);
        object->setParentByName(track->trackNodeMember()->name());
        return track;
    }

    std::vector<std::string> selectionNames() {
        std::vector<std::string> names;
        for (int i = 0; i < scene->selectionCount(); ++i) names.push_back(scene->selectionAt(i)->name());
        return names;
    }

    std::vector<std::string> walkedNames() {
        std::vector<std::string> names;
        SelectionCursor walk;
        while (Object* object = objects->nextSelectedObject(walk)) names.push_back(object->name());
        return names;
    }

    void select(std::initializer_list<SceneMember*> members) {
        scene->clearSelection(false);
        for (SceneMember* member : members) scene->addToSelection(member, {});
    }

    OrvalisApp app;
    std::unique_ptr<SceneX> scene;
    VellObjectManager* objects = nullptr;
    std::vector<std::string> journal;
};

// The same, with every alert and message noted and answered by a key, and the scene's undo position at hand.
class AnsweredObjectManagerTest : public ObjectManagerTest {
protected:
    void TearDown() override {
        kinemora::win::setDialogResponder(nullptr);
        ObjectManagerTest::TearDown();
    }

    // Every alert and message shown is noted and answered with the key (Return: the first button).
    void answerWith(int key) {
        kinemora::win::setDialogResponder([this, key](HWND dialog) {
            char text[512] = {};
            // The alert's text is its item 11; a message box's is its one unnumbered item.
            if (GetDlgItemTextA(dialog, 11, text, sizeof text) == 0) GetDlgItemTextA(dialog, -1, text, sizeof text);
            shown.push_back(text);
            kinemora::win::injectKeyStroke(key);
        });
    }

    int undoSteps() {
        int position = 0, redo = 0;
        undoPositionAndCount(scene.get(), &position, &redo);
        return position;
    }

    std::vector<std::string> shown;
};
