// The material's option dialogs: the controls each style shows, what OK, Return and Cancel do to the material, the
// Fresnel falloff's inverse range, and the "Preview Texture" dialog's own and global sizes and its buttons.
#include <gtest/gtest.h>

#include "panels/materials/VellMaterialOptionsDialog.h"
#include "panels/materials/VellMaterialPrefsDialog.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovSlider.h"

namespace kw = kinemora::win;

namespace {

ovRect boundsOf(const ovWindow* window) {
    ovRect r;
    window->getBounds(r);
    return r;
}

// Measures the inside of the window, without title bar and frame, which is what the widths in a
// style's look refer to.
int clientWidth(const ovWindow& window) {
    ovRect r;
    window.getClientRect(r);
    return r.width();
}

// Holds one material that a test can set up before opening a dialog on it and inspect afterwards.
// As fixture members, scene and material outlive the dialogs, which are locals of the test bodies
// and write into the material.
class MaterialOptions : public ::testing::Test {
protected:
    // Changes the style of the fixture's one material and returns that same object, so values a
    // test has already put in it stay in place for the dialog.
    MaterialX& materialOfStyle(int style) {
        material.setMaterialStyle(style);
        return material;
    }
    // The dialog of the style as the Material Editor opens it.
    std::unique_ptr<VellMaterialOptionsDialog> open(int style) {
        VellMaterialOptionsDialog::Look look{};
        // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(VellMaterialOptionsDialog::lookOfStyle(style, look));
        return std::make_unique<VellMaterialOptionsDialog>(look.title, look.width, look.height, materialOfStyle(style));
    }
    SceneX scene;
    // Declared after the scene it points to, so it is destroyed first.
    MaterialX material{&scene, "M"};
};

} // namespace

TEST_F(MaterialOptions, EachStyleShowsItsOwnControls) {
    // Width is the client width. The three flags stand for groups of controls: falloff with
    // tightness, line width with lighting, and the fill box with its colour.
    struct Case {
        int style;
        int width;
        bool fresnel, lines, fill;
    };
    // Hidden Line is the only style with fill controls, and the only wide one: 293 against 163.
    for (const Case c :
         {Case{MaterialX::kHiddenLine, 293, false, true, true}, Case{MaterialX::kWireframe, 163, false, true, false},
          Case{MaterialX::kFresnel, 163, true, false, false}}) {
        SCOPED_TRACE(c.style);
        // Each pass opens its own dialog and destroys it at the end, so the focus check below sees
        // only the current one.
        auto dialog = open(c.style);
        EXPECT_EQ(clientWidth(*dialog), c.width);
        EXPECT_EQ(dialog->falloff() != nullptr, c.fresnel);
        EXPECT_EQ(dialog->tightness() != nullptr, c.fresnel);
        EXPECT_EQ(dialog->respondToLighting() != nullptr, c.lines);
        EXPECT_EQ(dialog->lineWidth() != nullptr, c.lines);
        EXPECT_EQ(dialog->fillWithColor() != nullptr, c.fill);
        EXPECT_EQ(dialog->fillColor() != nullptr, c.fill);
        // The buttons are placed from the right edge. At width 293 Cancel spans 151 to 213 and OK
        // starts at 221, a gap of 8; at 163 Cancel starts at 21 and OK at 91.
        EXPECT_EQ(boundsOf(dialog->button(MaterialDialogFrame::kCancel)), ovRect(c.width - 142, 85, c.width - 80, 105));
        EXPECT_EQ(boundsOf(dialog->button(MaterialDialogFrame::kOK)).left(), c.width - 72);
        // The focus waits on the slider the user most likely came for.
        EXPECT_EQ(GetFocus(), (c.fresnel ? dialog->tightness() : dialog->lineWidth())->nativeHandle());
    }
    VellMaterialOptionsDialog::Look look{};
    // The standard style has no options dialog, and the lookup says so by returning false.
    EXPECT_FALSE(VellMaterialOptionsDialog::lookOfStyle(MaterialX::kStandard, look));
}

TEST_F(MaterialOptions, OkWritesTheHiddenLineLookAndCancelNothing) {
    // These values go in before the dialog opens, because it fills its controls from the material
    // when it is built.
    material.lineWidth = 2.0;
    material.respondToLighting = true;
    auto dialog = open(MaterialX::kHiddenLine);
    EXPECT_DOUBLE_EQ(dialog->lineWidth()->value(), 2.0);
    EXPECT_TRUE(dialog->respondToLighting()->isChecked());
    dialog->lineWidth()->setValue(3.5);
    dialog->respondToLighting()->uncheck();
    dialog->fillWithColor()->check();
    dialog->fillColor()->setColor(ovColor(65535, 0, 32767));
    // The command is sent directly, without run(), so the dialog object and its edited controls
    // remain usable after Cancel. The OK further down then stores the same edits, which shows that
    // Cancel had real changes to drop.
    dialog->sendCommand(MaterialDialogFrame::kCancel, 0, ovControl::kNotifyKind);
    EXPECT_FALSE(dialog->confirmed());
    EXPECT_DOUBLE_EQ(material.lineWidth, 2.0);
    EXPECT_TRUE(material.respondToLighting);
    EXPECT_FALSE(material.useHiddenFillMaterial);
    dialog->sendCommand(MaterialDialogFrame::kOK, 0, ovControl::kNotifyKind);
    EXPECT_DOUBLE_EQ(material.lineWidth, 3.5);
    EXPECT_FALSE(material.respondToLighting);
    EXPECT_TRUE(material.useHiddenFillMaterial);
    EXPECT_FLOAT_EQ(material.hiddenFillColor.r, 1.0f);
    EXPECT_FLOAT_EQ(material.hiddenFillColor.g, 0.0f);
    // Colour parts run from 0 to 65535, so 32767 becomes about 0.49999. That is too far from 0.5
    // for EXPECT_FLOAT_EQ, hence the tolerance.
    EXPECT_NEAR(material.hiddenFillColor.b, 0.5f, 1e-4);
    // The control was given three colour parts only; the stored fill must still come out fully
    // opaque.
    EXPECT_FLOAT_EQ(material.hiddenFillColor.a, 1.0f);
}

TEST_F(MaterialOptions, ReturnInTheRunningDialogAppliesLikeOk) {
    auto dialog = open(MaterialX::kWireframe);
    dialog->lineWidth()->setValue(7.5);
    // The focus is on the Line Width slider, where the dialog put it.
    kw::injectKeyStroke(VK_RETURN);
    // run() stays in its message loop until something ends the dialog, so the Return has to be
    // injected beforehand. The true result says that the dialog was confirmed.
    EXPECT_TRUE(dialog->run());
    EXPECT_DOUBLE_EQ(material.lineWidth, 7.5);
}

TEST_F(MaterialOptions, EqualFalloffValuesGiveAnInverseRangeOfOne) {
    material.setFresnelStart(0.2);
    material.setFresnelEnd(0.7);
    auto dialog = open(MaterialX::kFresnel);
    // The one slider carries both ends of the falloff: value is the start and value2 the end.
    EXPECT_DOUBLE_EQ(dialog->falloff()->value(), 0.2);
    EXPECT_DOUBLE_EQ(dialog->falloff()->value2(), 0.7);
    // The start moves up to 0.4 while the end is still at 0.7, and then the end comes down to meet
    // it, so the two do not cross on the way.
    dialog->falloff()->setValue(0.4);
    dialog->falloff()->setValue2(0.4);
    dialog->tightness()->setValue(0.8);
    dialog->sendCommand(MaterialDialogFrame::kOK, 0, ovControl::kNotifyKind);
    EXPECT_DOUBLE_EQ(material.fresnelStart(), 0.4);
    EXPECT_DOUBLE_EQ(material.fresnelEnd(), 0.4);
    // With both ends at 0.4 the range is 0 and has no inverse, so the scale must fall back to 1.0
    // instead of becoming infinite.
    EXPECT_DOUBLE_EQ(material.fresnelScale(), 1.0);
    EXPECT_DOUBLE_EQ(material.fresnelBlend, 0.8);
}

TEST_F(MaterialOptions, PreviewTextureSetGivesTheMaterialItsOwnSize) {
    // A width of zero or less means that the material has no size of its own. The button texts and
    // slider values below depend on starting from that state.
    ASSERT_LE(material.shaderTextureWidth, 0);
    {
        // The last two numbers are the global preview size, shown while the material has none of
        // its own.
        VellMaterialPrefsDialog dialog("Preview Texture", 195, 115, material, 512, 128);
        EXPECT_STREQ(dialog.button(MaterialDialogFrame::kCancel)->text(), "Don't Set");
        EXPECT_STREQ(dialog.button(MaterialDialogFrame::kOK)->text(), "Set");
        EXPECT_DOUBLE_EQ(dialog.widthSlider()->value(), 512);
        EXPECT_DOUBLE_EQ(dialog.heightSlider()->value(), 128);
        EXPECT_EQ(GetFocus(), dialog.widthSlider()->nativeHandle());
        EXPECT_EQ(dialog.tabStops().count(), 2);
        dialog.sendCommand(MaterialDialogFrame::kCancel, 0, ovControl::kNotifyKind);
        EXPECT_FALSE(dialog.changed());
        // Declining must leave the material without a size, not store the global one it was
        // showing.
        EXPECT_LE(material.shaderTextureWidth, 0);
        dialog.widthSlider()->setValue(300.7);
        dialog.sendCommand(MaterialDialogFrame::kOK, 0, ovControl::kNotifyKind);
        EXPECT_TRUE(dialog.changed());
    }
    // Whole numbers, the slider's rounding or the cut of a fraction.
    EXPECT_TRUE(material.shaderTextureWidth == 300 || material.shaderTextureWidth == 301);
    // The height slider was not touched, so the global 128 it showed has become the material's own
    // height.
    EXPECT_EQ(material.shaderTextureHeight, 128);
    // The same globals are passed again, but now the material has its own size: the sliders show
    // that, and the buttons read Cancel and OK.
    VellMaterialPrefsDialog again("Preview Texture", 195, 115, material, 512, 128);
    EXPECT_STREQ(again.button(MaterialDialogFrame::kCancel)->text(), "Cancel");
    EXPECT_STREQ(again.button(MaterialDialogFrame::kOK)->text(), "OK");
    EXPECT_DOUBLE_EQ(again.widthSlider()->value(), material.shaderTextureWidth);
}

TEST_F(MaterialOptions, AnOwnPreviewSizeOutOfRangeShowsAndIsStoredInside) {
    struct Case {
        int width, height;
        int shownWidth, shownHeight;
    };
    // The allowed range is 8 to 2048 for each side. 4000 by 3 becomes 2048 by 8, while 9 by 2048
    // lies within the limits and must pass unchanged.
    for (const Case c : {Case{4000, 3, 2048, 8}, Case{9, 2048, 9, 2048}, Case{100000, 1, 2048, 8}}) {
        SCOPED_TRACE(c.width);
        material.shaderTextureWidth = c.width;
        material.shaderTextureHeight = c.height;
        VellMaterialPrefsDialog dialog("Preview Texture", 195, 115, material, 256, 256);
        EXPECT_DOUBLE_EQ(dialog.widthSlider()->value(), c.shownWidth);
        EXPECT_DOUBLE_EQ(dialog.heightSlider()->value(), c.shownHeight);
        // OK is sent without moving a slider, so merely confirming replaces the out-of-range size
        // with the one shown.
        dialog.sendCommand(MaterialDialogFrame::kOK, 0, ovControl::kNotifyKind);
        EXPECT_EQ(material.shaderTextureWidth, c.shownWidth);
        EXPECT_EQ(material.shaderTextureHeight, c.shownHeight);
    }
}
