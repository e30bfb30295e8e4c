// VellPrefsDialog: the "User Preferences" controls, what each applies, the restore of factory files and the
// reset of the user preferences.
#include "app/VellPrefsDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/VellPrefs.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "extrude/SceneExtrusion.h"
#include "foundation/BusyCursor.h"
#include "platform/gl/TextureLimits.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovRealtimeSliders.h"

namespace {

// The first row of the lower block: lower in the plug-ins, which have one more check box.
constexpr int kLowerTopApplication = 265;
constexpr int kLowerTopPlugIn = 280;
constexpr int kMostUndos = 100;
constexpr int kSmallestTexture = 8;
constexpr double kDefaultNear = 0.1;
constexpr double kDefaultFar = 30000.0;
constexpr int kTabCommand = 2;
constexpr int kBinaryItem = 1;
constexpr int kAsciiItem = 2;

// The label the menu shows and the map size it stands for; they differ, so "1500" selects 1536.
struct ShadowSize {
    const char* text;
    int value;
};
// The values must stay in ascending order, because showShadowQuality takes the first one that is
// large enough.
constexpr ShadowSize kShadowSizes[] = {{"250", 256},   {"500", 512},   {"1000", 1024}, {"1500", 1536},
                                       {"2000", 2048}, {"3000", 3072}, {"4000", 4096}};

constexpr char kRestoreQuestion[] =
    "Are you sure you want to restore the checked items?\rAny related user-defined files will be deleted.";
constexpr char kRestartNotice[] = "\rThis will take effect the next time the program is restarted.";
constexpr char kRestartNoticePlugIn[] = "\rThis will take effect the next time the Set-Up interface is shown.";
constexpr char kClippingHelp[] =
    "This value must be greater than zero.\rThis affects the main camera and the user cameras only.\r\rThe default "
    "value is: ";

// ovRect takes edges, while the layout below is written in widths and heights: at(142, 14, 90, 16)
// gives the edges 142, 14, 232, 30.
ovRect at(int left, int top, int width, int height) {
    return ovRect(left, top, left + width, top + height);
}

// Text longer than 63 characters is cut off, still with its terminating zero.
std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The distances, corrected as the camera service corrects them, go to every camera of the current scene: the
// main camera, the user's cameras and the cameras the views look through.
void applyClipping(const VellSceneManager* scenes, double nearClip, double farClip) {
    SceneX* scene = scenes != nullptr ? scenes->currentScene() : nullptr;
    if (scene == nullptr) return;
    // The defaults come first and the order check last, so the near distance never ends beyond the
    // far one. Near 0 and far 0.05 become 0.1 and 0.05, and then 0.05 for both. Text that is not a
    // number arrives here as 0 and so also turns into the default.
    if (nearClip <= 0) nearClip = kDefaultNear;
    if (farClip <= 0) farClip = kDefaultFar;
    if (nearClip > farClip) nearClip = farClip;
    for (int i = 0; i < scene->cameraCount(); ++i)
        if (auto* camera = static_cast<Camera*>(scene->cameraAt(i))) camera->setClip(nearClip, farClip);
}

} // namespace

int clampShaderTextureSize(int typed) {
    // The inner max keeps the upper bound from falling below 8, since std::clamp is undefined when
    // its bounds are reversed. With a largest side of 4096, a typed 5000 gives 4096, 3 gives 8,
    // and 300 stays 300: sizes are not rounded to powers of two.
    return std::clamp(typed, kSmallestTexture, std::max(kSmallestTexture, largestTextureSide()));
}

VellPrefsDialog::VellPrefsDialog(const ovRect& rect, const char* title, PrefsDialogContext context)
    : ovTabbedWindow(rect, nullptr, title, {.initiallyVisible = false, .popup = true}), context_(context) {
    // The window starts hidden and is shown last, so it appears with its controls already in
    // place. The controls take this window as their parent, hence create() before build().
    create();
    build();
    show();
}

VellPrefsDialog::~VellPrefsDialog() {
    // The controls go while the window they have as parent still exists. The two menu pointers are
    // not owners and must not be used after this.
    controls_.clear();
}

// controls_ owns the new control; the returned pointer is only for setting it up and stays valid
// as long as the dialog keeps its controls.
template <typename Control, typename... Arguments>
Control* VellPrefsDialog::add(Arguments&&... arguments) {
    auto control = std::make_unique<Control>(std::forward<Arguments>(arguments)...);
    Control* raw = control.get();
    controls_.push_back(std::move(control));
    return raw;
}

void VellPrefsDialog::addCaption(int left, int top, int width, int height, const char* text, const char* tip,
                                 const char* help) {
    auto* caption = add<ovCaption>(at(left, top, width, height), this, text, 0, 0);
    if (tip != nullptr) caption->setToolTip(tip);
    if (help != nullptr) caption->setHelpText(help);
}

// The command doubles as the window id by which field() finds the control again, so it must be
// unique among the edit fields.
ovEditField* VellPrefsDialog::addField(int left, int top, int width, int command) {
    auto* field = add<ovEditField>(at(left, top, width, 18), this, command);
    addTabStop(field);
    return field;
}

ovCheckbox* VellPrefsDialog::addCheckbox(int left, int top, int width, const char* label, int command, bool checked) {
    auto* box = add<ovCheckbox>(at(left, top, width, 15), this, label, command, ovCheckbox::Style{});
    if (checked) box->check();
    return box;
}

// Two bars, each one pixel high, lie directly under each other in different colours and together
// form the line.
void VellPrefsDialog::addSeparator(int top) {
    add<ovFill>(at(24, top, 327, 1), this, ovColor(2), false);
    add<ovFill>(at(24, top + 1, 327, 1), this, ovColor(4), false);
}

void VellPrefsDialog::build() {
    VellSceneManager& scenes = *context_.scenes;
    DocumentPreferences& prefs = scenes.preferences();
    // The plug-in's extra check box takes the row at 265, where the application starts its lower
    // block. Everything below is placed relative to b and so moves down by 15 with it.
    const int b = context_.plugIn ? kLowerTopPlugIn : kLowerTopApplication;
    addCaption(25, 15, 113, 17, "Shadow Map Size", "Sets the quality of the shadows",
               "If shadows are too grainy or washed\rout, increase this size.\r\rThe higher this setting, the "
               "longer\ra rendering will take.\r\rWhen more than one light is casting\rshadows the rendering will "
               "take longer.");
    shadowMenu_ = add<ovMenu>(at(142, 14, 90, 16), this, kShadowMenu, 0, nullptr, false);
    // Each item carries its map size as value, so the selected value can be stored without a
    // lookup.
    for (const ShadowSize& size : kShadowSizes) shadowMenu_->addItem(size.text, size.value);
    // Needs the items added above, because it selects one by index.
    showShadowQuality(prefs.shadowQuality);
    addCaption(25, 40, 100, 12, "Duplication Offset", "Distance duplicates will be placed",
               "The distance away from the original object\rthat the duplicated object will be placed.\r\rA "
               "setting of 0, 0, 0 will create a duplicate\rat exactly the same location as the\roriginal.");
    const char* axes[] = {"X", "Y", "Z"};
    const int axisLeft[] = {130, 192, 254};
    for (int i = 0; i < 3; ++i) {
        addCaption(axisLeft[i], 40, 11, 12, axes[i]);
        // The three offset commands must stay consecutive and in X, Y, Z order: they are formed
        // here as kOffsetX + i, and readField turns them back into an array index by subtraction.
        addField(axisLeft[i] + (i == 0 ? 12 : 11), 38, 40, kOffsetX + i)
            ->setText(formatted("%0.0f", prefs.duplicationOffset[static_cast<std::size_t>(i)]).c_str());
    }
    addCaption(25, 65, 110, 15, "Default Hard Shading", "Set where surfaces appear smooth or with an edge");
    addField(142, 63, 40, kHardShading)->setText(formatted("%0.0f", prefs.hardShadingAngle).c_str());
    // A small "o" set five pixels above the caption's row serves as the degree sign for the angle.
    addCaption(185, 60, 11, 12, "o");
    addCaption(25, 90, 115, 15, "Shader Texture   Width", "Affects OpenGL rendering only",
               "The larger the setting the higher quality\rthe textures.\r\rThis setting affects textures only "
               "for\rOpenGL rendering.  Vellumor rendering is\rresolution independent.");
    addField(142, 88, 40, kTextureWidth)->setInt(prefs.shaderTextureWidth);
    addCaption(192, 90, 33, 18, "Height");
    addField(228, 88, 40, kTextureHeight)->setInt(prefs.shaderTextureHeight);
    addCaption(25, 115, 100, 12, "Save Project Data As");
    saveModeMenu_ = add<ovMenu>(at(142, 114, 90, 16), this, kSaveModeMenu, 0, nullptr, false);
    saveModeMenu_->addItem("Binary (for smaller files)", kBinaryItem);
    saveModeMenu_->addItem("ASCII (for Macintosh compatibility)", kAsciiItem);
    showSaveMode(prefs.saveMode);
    addCaption(25, 140, 100, 12, "Number of Undos", "If set too high you may run out of memory");
    addField(142, 138, 40, kUndos)->setInt(prefs.numberUndos);
    // The default is appended from the constant that applyClipping falls back on, so help and
    // behaviour agree; the near text ends in 0.10.
    const std::string nearHelp = kClippingHelp + formatted("%.2f", kDefaultNear);
    const std::string farHelp = kClippingHelp + formatted("%.2f", kDefaultFar);
    addCaption(25, 165, 115, 15, "Camera Clipping   Near", "Set the near distance for camera clipping",
               nearHelp.c_str());
    addField(142, 163, 60, kClipNear);
    addCaption(207, 165, 33, 18, "Far", "Set the far distance for camera clipping", farHelp.c_str());
    addField(228, 163, 60, kClipFar);
    // Fills both clipping fields, and uses them without a null check, so it can only be called
    // once both have been added.
    showClipping();
    addSeparator(200);
    addCaption(25, 225, 80, 12, "Ground Y Offset", "Raises the level of the grid lines");
    addField(142, 223, 40, kGroundOffset)->setInt(prefs.groundPlaneValue);
    // This state comes from the scene manager and not from the preferences record, and onCommand
    // hands changes back the same way.
    addCheckbox(25, 250, 250, "Use Multi-Threaded Rendering", kMultiThreaded, scenes.multiThreadedRendering());
    if (context_.plugIn) addCheckbox(25, 265, 250, "Keep Textures In Memory Between Renders", kKeepTextures, true);
    addCheckbox(25, b, 220, "Real-time slider interaction", kRealtimeSliders, prefs.realtimeSliders);
    addCheckbox(25, b + 15, 220, "Show Alert Before Tweaking Objects", kAlertTweaks, prefs.alertAboutTweaks);
    addCheckbox(25, b + 30, 220, "Show Tooltips", kShowToolTips, prefs.showToolTips);
    addSeparator(b + 65);
    addCaption(25, b + 90, 210, 18, "Restore files to factory settings",
               "Click the Restore button to reset the options marked below");
    add<ovButton>(at(263, b + 89, 72, 20), this, "Restore", kRestore, false, nullptr);
    // The five boxes from here on apply nothing when clicked. Their state is only read when
    // Restore is confirmed.
    addCheckbox(35, b + 120, 350, "All Swatches (Materials, Object Styles, Lights, Lighting Styles)", kRestoreSwatches,
                true);
    addCheckbox(35, b + 135, 350, "Workspaces (menu and buttons)", kRestoreWorkspaces, true);
    addCheckbox(35, b + 150, 350, "Animation presets (Object and Camera animations)", kRestoreAnimationPresets, true);
    addCheckbox(35, b + 165, 350, "Gradient presets", kRestoreGradientPresets, true);
    addCheckbox(35, b + 180, 350, "User prefs (number of undos, real-time sliders, etc.)", kRestoreUserPrefs, true);
    addSeparator(b + 215);
    add<ovButton>(at(153, b + 240, 72, 20), this, "OK", kOk, false, nullptr);
}

// The cast skips controls of other kinds, and the first edit field with this id wins. The result
// is null when there is none, so callers that dereference it directly rely on build() having made
// the field.
ovEditField* VellPrefsDialog::field(int command) const {
    for (const auto& control : controls_)
        if (auto* edit = dynamic_cast<ovEditField*>(control.get()); edit != nullptr && edit->windowId() == command)
            return edit;
    return nullptr;
}

// Null for a box that was not built, as with kKeepTextures outside the plug-ins.
ovCheckbox* VellPrefsDialog::checkbox(int command) const {
    for (const auto& control : controls_)
        if (auto* box = dynamic_cast<ovCheckbox*>(control.get()); box != nullptr && box->id() == command) return box;
    return nullptr;
}

void VellPrefsDialog::showShadowQuality(int quality) {
    // Picks the smallest listed size that is not below the stored one: 600 passes 256 and 512 and
    // selects 1024 at index 2. A value above 4096 leaves the index at -1. The stored preference
    // itself is not changed.
    int index = -1;
    for (int i = 0; i < static_cast<int>(std::size(kShadowSizes)) && index < 0; ++i)
        if (kShadowSizes[i].value >= quality) index = i;
    shadowMenu_->setCurrentIndex(index);
}

void VellPrefsDialog::showSaveMode(bool ascii) {
    saveModeMenu_->setCurrentIndex(ascii ? 1 : 0);
    // The title takes one short word in place of the item's long text.
    saveModeMenu_->setTitle(ascii ? "ASCII" : "Binary", false, false);
}

void VellPrefsDialog::showClipping() {
    // The distances come from the scene's camera, not from the preferences record; the defaults
    // are shown when there is no camera. The %g format drops trailing zeros, giving "0.1" and
    // "30000".
    Camera* camera = context_.scenes->sceneCamera();
    field(kClipNear)->setText(formatted("%g", camera != nullptr ? camera->nearClip() : kDefaultNear).c_str());
    field(kClipFar)->setText(formatted("%g", camera != nullptr ? camera->farClip() : kDefaultFar).c_str());
}

// Takes over the text of one field, both for the field's own command and for OK, so reading the
// same text twice must do no harm.
void VellPrefsDialog::readField(int command) {
    ovEditField* edit = field(command);
    if (edit == nullptr) return;
    // Zeroed, so the conversions below find a terminated string even if nothing is written into
    // it.
    char text[ovEditField::kTextSize] = {};
    edit->getText(text, sizeof text);
    DocumentPreferences& prefs = context_.scenes->preferences();
    switch (command) {
    case kOffsetX:
    case kOffsetY:
    // kOffsetY minus kOffsetX gives index 1. Text without a leading number counts as 0.
    case kOffsetZ: prefs.duplicationOffset[static_cast<std::size_t>(command - kOffsetX)] = std::atof(text); break;
    case kGroundOffset:
        prefs.groundPlaneValue = std::atoi(text);
        // The render settings hold their own copy of the ground plane, so both the switch and the
        // height are carried over to keep the two records in step.
        context_.scenes->renderSettings().groundPlaneOn = prefs.groundPlaneOn;
        context_.scenes->renderSettings().groundPlaneValue = prefs.groundPlaneValue;
        break;
    case kUndos: {
        // Limits the typed number to 0 through 100, so 250 becomes 100 and -3 becomes 0. It is
        // handed to the scene manager's setter and not written into the record here.
        const int undos = std::clamp(std::atoi(text), 0, kMostUndos);
        context_.scenes->setNumberUndos(undos);
        break;
    }
    case kClipNear:
    case kClipFar: {
        char other[ovEditField::kTextSize] = {};
        // Near and far are corrected as a pair, so the text of the other field is needed too, even
        // if only one was edited.
        field(command == kClipNear ? kClipFar : kClipNear)->getText(other, sizeof other);
        const double nearClip = std::atof(command == kClipNear ? text : other);
        const double farClip = std::atof(command == kClipFar ? text : other);
        applyClipping(context_.scenes, nearClip, farClip);
        // Replaces the typed text by the distances of the scene camera, since applyClipping may
        // have corrected them or, without a current scene, applied nothing.
        showClipping();
        break;
    }
    case kHardShading:
        prefs.hardShadingAngle = std::atof(text);
        // New and imported objects smooth at the user's angle from now on.
        Object::setDefaultHardShadingAngle(prefs.hardShadingAngle);
        break;
    case kTextureWidth:
    case kTextureHeight: {
        const int size = clampShaderTextureSize(std::atoi(text));
        (command == kTextureWidth ? prefs.shaderTextureWidth : prefs.shaderTextureHeight) = size;
        // Writes the limited size back, so a typed 5 is seen as the 8 that was stored.
        edit->setInt(size);
        break;
    }
    default: break;
    }
}

bool VellPrefsDialog::onCommand(ovEvent& event) {
    // The tab command is recognised by the event's value, not by its command id, and goes to the
    // base window first. If that does not take it, the event continues through the switch.
    if (event.value == kTabCommand && ovTabbedWindow::onCommand(event)) return true;
    DocumentPreferences& prefs = context_.scenes->preferences();
    // Looks up the box that sent the command, so it only makes sense in the check box cases; a
    // missing box counts as unchecked.
    auto boxState = [&] {
        ovCheckbox* box = checkbox(event.commandId);
        return box != nullptr && box->isChecked();
    };
    switch (event.commandId) {
    case kOk:
        // Takes over text that was typed but has not yet arrived through a command of its own.
        // Near and far each apply the pair, and the second pass reads the fields as the first one
        // refilled them.
        for (int command : {kOffsetX, kOffsetY, kOffsetZ, kHardShading, kGroundOffset, kUndos, kClipNear, kClipFar})
            readField(command);
        // Moves the focus from the edit field to the window before the loop is told to end.
        ovSetFocus(this);
        ovQuit();
        return true;
    case kShadowMenu: {
        // The value is the map size and not the label. It goes to the preferences and also to the
        // render settings, which hold a copy under another name.
        const int quality = shadowMenu_->selectedValue();
        prefs.shadowQuality = quality;
        context_.scenes->renderSettings().shadowMapSize = quality;
        return true;
    }
    case kSaveModeMenu: {
        // Any choice other than the binary item counts as ASCII, which the record stores as true.
        const bool ascii = saveModeMenu_->selectedValue() != kBinaryItem;
        prefs.saveMode = ascii;
        showSaveMode(ascii);
        return true;
    }
    case kRestore: restore(); return true;
    case kOffsetX:
    case kOffsetY:
    case kOffsetZ:
    case kGroundOffset:
    case kUndos:
    case kClipNear:
    case kClipFar:
    case kHardShading:
    case kTextureWidth:
    case kTextureHeight: readField(event.commandId); return true;
    case kKeepTextures: prefs.retainTexturesBetweenRenders = boxState(); return true;
    case kMultiThreaded: context_.scenes->setMultiThreadedRendering(boxState()); return true;
    case kRealtimeSliders:
        prefs.realtimeSliders = boxState();
        // The record only remembers the choice; this call switches the sliders that are in use
        // now. The tooltip case below works the same way.
        setRealtimeSliders(boxState());
        return true;
    case kAlertTweaks: prefs.alertAboutTweaks = boxState(); return true;
    case kShowToolTips:
        prefs.showToolTips = boxState();
        ovSetShowToolTips(boxState());
        // The flag belongs to the caller, so the notice stays a single one even when the dialog is
        // opened again; without a flag there is no notice. It is set before the box opens, so a
        // further click finds it already true.
        if (context_.tooltipNoticeShown != nullptr && !*context_.tooltipNoticeShown) {
            *context_.tooltipNoticeShown = true;
            ovMessageBox(context_.plugIn ? kRestartNoticePlugIn : kRestartNotice, this);
        }
        return true;
    // The restore check boxes also end here, since they have no case of their own.
    default: return ovTabbedWindow::onCommand(event);
    }
}

void VellPrefsDialog::restore() {
    // Only the answer 1, the OK button, goes on; any other answer returns before a file or setting
    // is touched.
    if (ovAlert(this, kRestoreQuestion, "OK", "Cancel", nullptr, 0, nullptr) != 1) return;
    BusyCursor busy(true, false);
    RestoreChoice choice;
    // The five boxes are built in the application and in the plug-ins alike, so they are used
    // without a null check.
    choice.swatches = checkbox(kRestoreSwatches)->isChecked();
    choice.workspaces = checkbox(kRestoreWorkspaces)->isChecked();
    choice.animationPresets = checkbox(kRestoreAnimationPresets)->isChecked();
    choice.gradientPresets = checkbox(kRestoreGradientPresets)->isChecked();
    choice.userPreferences = checkbox(kRestoreUserPrefs)->isChecked();
    restoreFactoryFiles(choice);
    if (choice.userPreferences) resetUserPreferences();
    // Comes last, so the panels reload after both the files and the preferences have their
    // restored state.
    if (context_.refreshAfterRestore != nullptr) context_.refreshAfterRestore(context_.owner);
    setCursorResource(-1);
}

void VellPrefsDialog::restoreFactoryFiles(const RestoreChoice& choice) {
    // Without targets no file is restored, but restore() still goes on to the preferences and the
    // refresh.
    if (context_.factoryTargets != nullptr) restoreFactoryCopies(*context_.factoryTargets, choice);
}

// A setting can live in up to four places: the preferences record, the render settings, a
// program-wide switch and the control on screen. Each has to be set here, because OK reads the
// fields again and would put an old text back into the record. A new setting in the dialog needs
// the same treatment.
void VellPrefsDialog::resetUserPreferences() {
    VellSceneManager& scenes = *context_.scenes;
    DocumentPreferences& prefs = scenes.preferences();
    const DocumentPreferences fresh;
    // The current scene loses its undo steps, so edits made before the reset can no longer be
    // taken back.
    clearUndoHistory(scenes.currentScene());
    RenderSettingsRecord& render = scenes.renderSettings();
    // Only single values are taken from a default-built record, here and for the anti-alias level
    // below; the remaining render settings keep what they have.
    render.background = RenderSettingsRecord{}.background;
    // Both records get 512, which the menu shows as its "500" item.
    prefs.shadowQuality = render.shadowMapSize = 512;
    showShadowQuality(prefs.shadowQuality);
    prefs.duplicationOffset = fresh.duplicationOffset;
    // These texts are written out by hand while the record takes its defaults from
    // DocumentPreferences. They have to change together, or the next OK stores the old numbers;
    // the same holds for the "40" of the hard shading angle.
    field(kOffsetX)->setText("50");
    field(kOffsetY)->setText("-50");
    field(kOffsetZ)->setText("0");
    prefs.groundPlaneOn = render.groundPlaneOn = true;
    prefs.groundPlaneValue = 0;
    render.groundPlaneValue = 0;
    field(kGroundOffset)->setText("0");
    scenes.setNumberUndos(fresh.numberUndos);
    field(kUndos)->setInt(fresh.numberUndos);
    prefs.realtimeSliders = true;
    setRealtimeSliders(true);
    checkbox(kRealtimeSliders)->check();
    prefs.retainTexturesBetweenRenders = true;
    // Tested for null because the box exists only in the plug-ins, while the preference itself is
    // reset everywhere.
    if (ovCheckbox* keep = checkbox(kKeepTextures)) keep->check();
    prefs.alertAboutTweaks = true;
    checkbox(kAlertTweaks)->check();
    render.antiAliasLevel = RenderSettingsRecord{}.antiAliasLevel;
    prefs.hardShadingAngle = fresh.hardShadingAngle;
    // Objects take their default angle from this shared value and not from the record, so it is
    // set as well.
    Object::setDefaultHardShadingAngle(fresh.hardShadingAngle);
    field(kHardShading)->setText("40");
    prefs.shaderTextureWidth = prefs.shaderTextureHeight = 256;
    field(kTextureWidth)->setInt(256);
    field(kTextureHeight)->setInt(256);
    field(kClipNear)->setText("0.1");
    field(kClipFar)->setText("30000");
    // The cameras get the constants directly, without reading the fields. The two texts above must
    // match those constants, since OK applies the texts.
    applyClipping(&scenes, kDefaultNear, kDefaultFar);
    prefs.saveMode = false;
    showSaveMode(false);
    // The outlines read from files and the text outlines are derived again from their sources.
    if (SceneX* scene = scenes.currentScene()) sceneextrusion::refreshInputProfiles(scene);
    prefs.showToolTips = true;
    ovSetShowToolTips(true);
    checkbox(kShowToolTips)->check();
}

bool VellPrefsDialog::onPaint(ovEvent& event) {
    // Calls the painting of ovWindow directly, passing over the one of ovTabbedWindow, and reports
    // false whatever that call returns.
    ovWindow::onPaint(event);
    return false;
}
