// The controls of the shader parameter dialog's rows, kind by kind.
#include "panels/VellShaderParamControls.h"

#include <algorithm>

#include "shading/VellShaderParam.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovDropper.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

namespace {

// Builds, fills and reads back the controls of one parameter row, with the row's kind deciding
// which control class is used. The dialog builds each row once, using the id count and height
// given here to place the next one, then loads the row's values into the controls. After a change
// it reads the controls into the rows, and loads them again once the shader has seen them.
// Building, loading and reading each switch on the kind and cast without a check, so a kind must
// mean the same control class in all three.
constexpr int kDividerHeight = 20;
constexpr int kColorHeight = 30;
constexpr int kSliderHeight = 28;
constexpr int kRowHeight = 25;
constexpr int kLineHeight = 17;
constexpr int kSwatchWidth = 26;
constexpr int kSwatchHeight = 20;
constexpr int kDividerGrey = 0x6666;

// A 16-bit component of a float one, cut to an integer (values outside 0..1 are held at the ends).
int component16(float v) {
    // The cut drops the fraction: 0.5 gives 32767.5 and so 32767, while 1.7 is held at 1.0 and
    // gives 65535.
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 65535.0f);
}

// The cast is unchecked, so the caller must have established the row's kind() first.
template <typename Row>
const Row& as(const VellShaderParam& row) {
    return static_cast<const Row&>(row);
}

template <typename Row>
Row& as(VellShaderParam& row) {
    return static_cast<Row&>(row);
}

// An empty text is skipped, which leaves whatever the control has by itself.
void giveTexts(ovControl* control, const VellShaderParam& row) {
    if (!row.toolTip().empty()) control->setToolTip(row.toolTip().c_str());
    if (!row.helpText().empty()) control->setHelpText(row.helpText().c_str());
}

// Files the control under the row's owned controls and hands the same pointer back, so that a
// control can be created, stored and used in one expression. The returned pointer does not own it.
ovControl* keep(VellShaderParamControls& controls, ovControl* control) {
    controls.owned.emplace_back(control);
    return control;
}

// Shared by the single and the range slider; the height is the one shaderParamHeight() reports for
// both kinds.
ovSlider* slider(const VellShaderParam& row, ovWindow* dialog, int id, int left, int top, int width,
                 const ovSliderOptions& options) {
    return new ovSlider(row.label().c_str(), ovRect(left, top, left + width, top + kSliderHeight), dialog, id, options);
}

} // namespace

// Must cover each id that buildShaderParam() gives out, or two rows would answer to the same
// command. A colour row uses firstId for the swatch and firstId + 1 for the dropper. A captioned
// menu also reserves two, which shifts the ids of the rows after it.
int shaderParamIdCount(const VellShaderParam& row) {
    if (row.kind() == VellShaderParam::kColor) return 2;
    if (row.kind() == VellShaderParam::kMenu && as<VellShaderParamMenu>(row).withCaption) return 2;
    return 1;
}

// The dialog adds its own gap to this height. Check boxes and menus leave the switch for the
// common 25, although their controls are only 17 high.
int shaderParamHeight(const VellShaderParam& row) {
    switch (row.kind()) {
    case VellShaderParam::kDivider: return kDividerHeight;
    case VellShaderParam::kColor: return kColorHeight;
    case VellShaderParam::kSlider:
    case VellShaderParam::kDoubleSlider: return kSliderHeight;
    case VellShaderParam::kCheckBox:
    case VellShaderParam::kMenu: break;
    }
    return kRowHeight;
}

// Dividers do take a tab stop, as sliders and check boxes do; only colour and menu rows are left
// out.
bool shaderParamTakesTabStop(const VellShaderParam& row) {
    return row.kind() != VellShaderParam::kColor && row.kind() != VellShaderParam::kMenu;
}

// The returned structure holds every control made for the row, while its control member points to
// the one that carries the value. The controls are not fully set yet: loadShaderParam() has to
// follow, for instance to check a check box or give a swatch its colour.
VellShaderParamControls buildShaderParam(VellShaderParam& row, ovWindow* dialog, int firstId, int left, int top,
                                         int width) {
    VellShaderParamControls controls;
    controls.firstId = firstId;
    switch (row.kind()) {
    case VellShaderParam::kDivider:
        // A line two pixels thick, in the middle of the row's height of 20.
        controls.control = keep(controls, new ovDivider(ovRect(left, top + 9, left + width, top + 11), dialog,
                                                        ovColor(kDividerGrey, kDividerGrey, kDividerGrey), false));
        break;
    case VellShaderParam::kColor: {
        const int labelWidth = as<VellShaderParamColor>(row).labelWidth;
        keep(controls, new ovCaption(ovRect(left + 10, top, left + 10 + labelWidth, top + kSwatchHeight), dialog,
                                     row.label().c_str(), 0, ovCaption::kLeftTop));
        // With left 265 and a label width of 60, the caption spans 275 to 335, the swatch 335 to
        // 361 and the dropper 366 to 386, which leaves a gap of 5 between the last two.
        const int swatchLeft = left + labelWidth + 10, dropperLeft = left + labelWidth + 41;
        auto* swatch = new ovColorControl(ovRect(swatchLeft, top, swatchLeft + kSwatchWidth, top + kSwatchHeight),
                                          dialog, "", firstId, ovColor(0xFFFF, 0xFFFF, 0xFFFF));
        controls.control = keep(controls, swatch);
        giveTexts(swatch, row);
        // The dropper is given the swatch, so the swatch has to be made first. It has a command id
        // of its own, but the row's colour is read from the swatch alone.
        ovControl* dropper =
            keep(controls, new ovDropper(ovRect(dropperLeft, top, dropperLeft + kSwatchHeight, top + kSwatchHeight),
                                         dialog, firstId + 1, swatch));
        giveTexts(dropper, row);
        break;
    }
    case VellShaderParam::kSlider: {
        const auto& s = as<VellShaderParamSlider>(row);
        // The curve is used only when the reference lies above the minimum: with a minimum of 0, a
        // reference of 0.2 turns it on with 0.2 as its middle, and a reference of 0 leaves it off.
        controls.control = keep(controls, slider(row, dialog, firstId, left, top, width,
                                                 {.minimum = s.minimum,
                                                  .maximum = s.maximum,
                                                  .value = s.value,
                                                  .decimals = s.decimals,
                                                  .editFields = true,
                                                  .curve = s.trackReference > s.minimum,
                                                  .curveMiddle = s.trackReference}));
        giveTexts(controls.control, row);
        break;
    }
    case VellShaderParam::kDoubleSlider: {
        const auto& d = as<VellShaderParamDoubleSlider>(row);
        // Only the low end is passed here; the high end arrives through setValue2() when the row
        // is loaded.
        controls.control = keep(controls, slider(row, dialog, firstId, left, top, width,
                                                 {.minimum = d.minimum,
                                                  .maximum = d.maximum,
                                                  .value = d.low,
                                                  .decimals = d.decimals,
                                                  .editFields = true,
                                                  .rangeMode = true}));
        giveTexts(controls.control, row);
        break;
    }
    case VellShaderParam::kCheckBox:
        controls.control = keep(controls, new ovCheckbox(ovRect(left, top, left + width, top + kLineHeight), dialog,
                                                         row.label().c_str(), firstId, {}));
        giveTexts(controls.control, row);
        break;
    case VellShaderParam::kMenu: {
        const auto& m = as<VellShaderParamMenu>(row);
        // A caption takes the left half of the row: at left 265 and width 200 the menu starts at
        // 365 and is 100 wide. Without one the menu fills the whole width.
        int menuLeft = left, menuWidth = width;
        if (m.withCaption) {
            keep(controls, new ovCaption(ovRect(left + 10, top + 2, left + width / 2, top + 2 + kLineHeight), dialog,
                                         row.label().c_str(), 0, ovCaption::kLeftTop));
            menuLeft = left + width / 2;
            menuWidth = width / 2;
        }
        auto* menu = new ovMenu(ovRect(menuLeft, top, menuLeft + menuWidth, top + kLineHeight), dialog, firstId, 0,
                                nullptr, false);
        // The item's value becomes its menu id, which loading looks up and reading returns. Two
        // items with the same value could not be told apart.
        for (const VellShaderParamMenu::Item& item : m.items) menu->addItem(item.name.c_str(), item.value);
        menu->setFocusHighlight(m.takesFocus);
        controls.control = keep(controls, menu);
        giveTexts(menu, row);
        break;
    }
    }
    return controls;
}

// Copies the row's values into its controls and leaves the row unchanged. It serves both the first
// filling and the refresh after each change.
void loadShaderParam(const VellShaderParam& row, const VellShaderParamControls& controls) {
    ovControl* control = controls.control;
    switch (row.kind()) {
    case VellShaderParam::kDivider: break;
    case VellShaderParam::kColor: {
        const RGBAColor& c = as<VellShaderParamColor>(row).color;
        // Alpha is not passed on, as the swatch takes only red, green and blue.
        static_cast<ovColorControl*>(control)->setColor(ovColor(component16(c.r), component16(c.g), component16(c.b)));
        break;
    }
    case VellShaderParam::kSlider:
        static_cast<ovSlider*>(control)->setValue(as<VellShaderParamSlider>(row).value);
        break;
    case VellShaderParam::kDoubleSlider: {
        const auto& d = as<VellShaderParamDoubleSlider>(row);
        static_cast<ovSlider*>(control)->setValue(d.low);
        static_cast<ovSlider*>(control)->setValue2(d.high);
        break;
    }
    case VellShaderParam::kCheckBox:
        if (as<VellShaderParamCheckBox>(row).checked)
            static_cast<ovCheckbox*>(control)->check();
        else
            static_cast<ovCheckbox*>(control)->uncheck();
        break;
    case VellShaderParam::kMenu: {
        const auto& m = as<VellShaderParamMenu>(row);
        auto* menu = static_cast<ovMenu*>(control);
        // A presets menu shows its label as a fixed title, never the preset last taken.
        if (m.titleMode) {
            menu->setTitle(row.label().c_str(), false, false);
        } else if (const int shown = menu->indexOfId(m.selected); shown >= 0) {
            // A selected value that no item has gives a negative index, and the menu then stays as
            // it was.
            menu->setCurrentIndex(shown);
        }
        break;
    }
    }
}

// The reverse of loadShaderParam(). The command id matters only to presets menus; the other kinds
// are read the same way whatever control sent the command.
void readShaderParam(VellShaderParam& row, const VellShaderParamControls& controls, int commandId) {
    ovControl* control = controls.control;
    switch (row.kind()) {
    case VellShaderParam::kDivider: break;
    case VellShaderParam::kColor: {
        auto& c = as<VellShaderParamColor>(row).color;
        const ovColor& shown = static_cast<ovColorControl*>(control)->color();
        // Because loading cuts to 16 bits, a colour may come back slightly lower: 0.5 is shown as
        // 32767 and read as about 0.49999.
        c.r = static_cast<float>(shown.red() / 65535.0);
        c.g = static_cast<float>(shown.green() / 65535.0);
        c.b = static_cast<float>(shown.blue() / 65535.0);
        // The swatch has no alpha to read, so a colour row becomes opaque with its first reading,
        // even when another row was the one changed.
        c.a = 1.0f;
        break;
    }
    case VellShaderParam::kSlider:
        as<VellShaderParamSlider>(row).value = static_cast<ovSlider*>(control)->value();
        break;
    case VellShaderParam::kDoubleSlider: {
        auto& d = as<VellShaderParamDoubleSlider>(row);
        d.low = static_cast<ovSlider*>(control)->value();
        d.high = static_cast<ovSlider*>(control)->value2();
        break;
    }
    case VellShaderParam::kCheckBox:
        as<VellShaderParamCheckBox>(row).checked = static_cast<ovCheckbox*>(control)->isChecked();
        break;
    case VellShaderParam::kMenu: {
        auto& m = as<VellShaderParamMenu>(row);
        auto* menu = static_cast<ovMenu*>(control);
        if (!m.titleMode) {
            m.selected = menu->currentId();
            break;
        }
        // A presets menu reports its pick with its own command only, once: any later change of another control
        // must not take the preset again.
        m.selected = commandId == controls.firstId ? menu->currentId() : -1;
        // Puts the label back after a pick, so the menu is ready for the next one.
        menu->setTitle(row.label().c_str(), false, false);
        break;
    }
    }
}
