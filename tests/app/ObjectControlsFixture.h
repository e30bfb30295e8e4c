// The Object Controls panel of an application on a default scene of its own, with what a user does to its
// controls: a slider drag, an edit-field commit, the selection shown.
#pragma once

#include "tests/app/ObjectManagerFixture.h"

#include "extrude/ObjectX.h"
#include "panels/VellObjectPanels.h"
#include "toolkit/ovCapEd.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovSlider.h"

#include <initializer_list>
#include <string>

namespace objectcontrols {

constexpr int kNotify = ovControl::kNotifyKind;
constexpr int kBegins = VellObjectPanel::kChangeBegins;

class ObjectControlsPanel : public AnsweredObjectManagerTest {
protected:
    void SetUp() override {
        AnsweredObjectManagerTest::SetUp();
        openPanels();
        panel = dynamic_cast<VellObjectPanel*>(app.frameManager()->findPanel(setup_panels::kObjectControls));
        ASSERT_NE(panel, nullptr);
        answerWith(VK_RETURN);
    }

    ObjectX* vectorObject(const char* name) {
        ObjectX* made = objects->createVectorOrLatheObject(false, scene.get(), false, nullptr, true, false, false);
        made->rename(name);
        return made;
    }

    void show(std::initializer_list<SceneMember*> members) {
        select(members);
        objects->syncSelection(true);
        panel->selectionChanged(0);
    }

    // A slider drag as the slider reports it: the first event, then each value it passes.
    void drag(int id, std::initializer_list<double> values) {
        auto* slider = dynamic_cast<ovSlider*>(panel->findPageControl(id));
        ASSERT_NE(slider, nullptr) << id;
        panel->sendCommand(id, kBegins, kNotify);
        for (double value : values) {
            slider->setValue(value);
            panel->sendCommand(id, static_cast<int>(value), kNotify);
        }
    }

    // An edit-field commit: the three events the field sends.
    void type(int id, const char* text) {
        ovControl* control = panel->findPageControl(id);
        ovEditField* field = nullptr;
        if (auto* pair = dynamic_cast<ovCapEd*>(control)) field = pair->field();
        if (field == nullptr) field = dynamic_cast<ovEditField*>(control);
        ASSERT_NE(field, nullptr) << id;
        field->setText(text);
        for (int value : {kBegins, 1, 0}) panel->sendCommand(id, value, kNotify);
    }

    std::string fieldText(int id) {
        ovControl* control = panel->findPageControl(id);
        ovEditField* field = dynamic_cast<ovEditField*>(control);
        if (auto* pair = dynamic_cast<ovCapEd*>(control)) field = pair->field();
        char text[64] = {};
        if (field != nullptr) field->getText(text, sizeof text);
        return text;
    }

    // Shown by its own state, whether or not the panel's frame is on screen.
    static bool shownItself(ovWindow* window) {
        return (GetWindowLongPtrA(window->nativeHandle(), GWL_STYLE) & WS_VISIBLE) != 0;
    }

    std::string title() { return panel->titleCaption()->title(); }

    VellObjectPanel* panel = nullptr;
};

} // namespace objectcontrols
