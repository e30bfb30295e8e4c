/*
 * Builds the Output panel's controls and keeps them showing the project's render settings. The
 * controls are made once, on the first selectionChanged that finds a native window, and
 * updateControls then fills them from the settings record, the renderer and the tracks. The record
 * is the source for most values; it is applied to the renderer first, and a few menus read their
 * choice back from there. The plug-in version lacks the size, scope and render controls, so their
 * members stay null and are tested before use. The render driver reaches the panel through
 * restoreButtonTexts, redrawPanel and movieButton.
 */
#include "panels/output/VellOutputPanel.h"

#include "animation/AnimGlobals.h"
#include "animation/VellTrackManager.h"
#include "document/ProjectRenderState.h"
#include "document/UndoSteps.h"
#include "document/VellSceneManager.h"
#include "panels/output/OutputPresets.h"
#include "render/VellSceneRenderer.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"
#include "toolkit/ovEvent.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace outputpresets;

constexpr char kShortHelp[] = "This is where you control the final rendering";
constexpr char kLongHelp[] =
    "If you are running a plug-in version\rof the software, some settings that\rusually appear here are "
    "controlled\rby the host software instead.\r\rFor instance, resolution and animation\rlength are controlled "
    "by the host.\r\rThe plug-in version also has no Render\rMovie button because that's controlled\rby the host "
    "too.";
constexpr char kRenderFrameText[] = "Render Frame";
constexpr char kRenderMovieText[] = "Render Movie";
constexpr char kSubstitutionHelp[] =
    "Create a tab-delimited control file\rwhere each column is a different\rtype of data (name, position, city, "
    "etc.)\rand each row is a different batch.\r\rUse variables (<<1>>, <<2>>, etc.) in\rthe 3D text blocks and "
    "new 3D models\rwill be created for every batch.\r\rNOTE: <<1:ColumnLabel>> '1\xD3 refers\rto column 1 in the "
    "control file.\rAnything after the number is ignored.";

// A row of the Motion Blur menu. For the fixed rows the id is the number of passes itself, with 1
// meaning no blur, so a changed id changes what the row stands for.
struct MotionBlurItem {
    int id;
    const char* text;
};
constexpr MotionBlurItem kMotionBlurItems[] = {
    {1, "Off"},
    {4, "Motion Blur - 4 Passes"},
    {6, "Motion Blur - 6 Passes"},
    {8, "Motion Blur - 8 Passes"},
    {12, "Motion Blur - 12 Passes"},
    {16, "Motion Blur - 16 Passes"},
    {kCustomMotionBlur, "Custom Motion Blur..."},
};

// The rectangle gives only a common size of 140 x 17 at the origin, not the menu's final place.
// The panel keeps the pointer and deletes the menu in its destructor.
ovMenu* makeMenu(ovWindow* parent, int id) {
    return new ovMenu(ovRect(0, 0, 140, 17), parent, id, 0, nullptr, false);
}

// Does nothing for a missing window, and leaves the help text alone when none is given.
void setTips(ovWindow* window, const char* tip, const char* help = nullptr) {
    if (window == nullptr) return;
    window->setToolTip(tip);
    if (help != nullptr) window->setHelpText(help);
}

} // namespace

// Makes no controls: they need the panel's native window, so buildControls does that later.
VellOutputPanel::VellOutputPanel(const ovRect& bounds, ovWindow* parent, const char* title,
                                 const OutputPanelContext& context, bool standalone)
    : VellPanelStandIn(bounds, parent, title, "VellOutputPanel"), context_(context), standalone_(standalone) {
    setToolTip(kShortHelp);
    setHelpText(kLongHelp);
}

VellOutputPanel::~VellOutputPanel() {
    // The controls are the panel's: the window base only unlinks its children.
    const ovWindow* controls[] = {widthCaption_,
                                  heightCaption_,
                                  width_,
                                  height_,
                                  presets_,
                                  alpha_,
                                  pixelAspect_,
                                  antiAlias_,
                                  renderer_,
                                  scope_,
                                  renderFrameButton_,
                                  renderMovieButton_,
                                  substitutionCaption_,
                                  substitution_,
                                  batchCaption_,
                                  batch_,
                                  batchCount_,
                                  motionBlur_,
                                  shutter_};
    // Controls that were never built are null, which delete accepts. A control added to
    // buildControls must be added to this list too, or it is leaked.
    for (const ovWindow* control : controls) delete control;
}

// Null without a scene manager, so callers test the result. The record belongs to the scene
// manager, and writing through the pointer changes the project's settings directly.
RenderSettingsRecord* VellOutputPanel::settings() const {
    return context_.scenes != nullptr ? &context_.scenes->renderSettings() : nullptr;
}

VellSceneRenderer* VellOutputPanel::sceneRenderer() const {
    return context_.scenes != nullptr ? &context_.scenes->sceneRenderer() : nullptr;
}

// Can be called any number of times: it returns at once until the native window exists, and again
// after the controls are built.
void VellOutputPanel::buildControls() {
    if (built_ || nativeHandle() == nullptr) return;
    // Set before the controls are made because updateControls, called at the end, does nothing
    // while this is false.
    built_ = true;
    if (standalone_) {
        widthCaption_ = new ovCaption(ovRect(0, 0, 12, 17), this, "W:", 0, ovCaption::kLeftTop);
        heightCaption_ = new ovCaption(ovRect(0, 0, 12, 17), this, "H:", 0, ovCaption::kLeftTop);
        width_ = new ovEditField(ovRect(0, 0, 50, 17), this, kWidth, {.digitsOnly = true});
        // The field takes sizes up to 10000, but the render driver accepts only 1 to 4096 and
        // refuses others with a message when a render starts.
        width_->setRange(1, 10000);
        setTips(width_, "Set the output width - in pixels");
        height_ = new ovEditField(ovRect(0, 0, 50, 17), this, kHeight, {.digitsOnly = true});
        height_->setRange(1, 10000);
        setTips(height_, "Set the output height - in pixels");
        presets_ = makeMenu(this, kPresets);
        // The menu ids are the preset numbers themselves, counted from 1, so a chosen id can go
        // straight to resolutionPreset.
        for (int id = 1; id <= kPresetCount; ++id) {
            presets_->addItem(resolutionPreset(id)->label, id);
            if (separatorAfterPreset(id)) presets_->addSeparator();
        }
        presets_->addItem("Custom", kCustomPreset);
        presets_->setTitle("Resolution Presets", true, false);
        setTips(presets_, "Each preset sets the Width, Height and Pixel Aspect.");
        alpha_ = new ovCheckbox(ovRect(0, 0, 120, 17), this, "Alpha Channel", kAlpha, {});
        alpha_->check();
        // Only ever grows, so the label fits whatever width was set before.
        alphaWidth_ = std::max(alphaWidth_, ovCheckbox::widthShowingLabel(*this, "Alpha Channel", {}));
        setTips(alpha_, "If checked, an alpha channel\rwill be exported with the video/images");
        pixelAspect_ = makeMenu(this, kPixelAspect);
        for (int id = 1; id <= 10; ++id) {
            pixelAspect_->addItem(pixelAspectLabel(id), id);
            if (id == 1) pixelAspect_->addSeparator();
        }
        pixelAspect_->setTitle("Pixel Aspect", true, false);
        setTips(pixelAspect_, "Changes the shape of the pixels",
                "This parameter is set for you when\ryou choose a Resolution Preset.");
    }
    antiAlias_ = makeMenu(this, kAntiAlias);
    for (int id = 1; id <= 17; ++id) antiAlias_->addItem(antiAliasLabel(id), id);
    // A starting choice; updateControls replaces it with the renderer's preset as soon as there is
    // a project.
    antiAlias_->selectItem(6);
    setTips(antiAlias_, "AntiAliasing\rSmoothes object\redges during final\rrendering",
            "Higher value = smoother edges.\rDoesn't affect Vellumor Renderer too\rmuch but can slow down OpenGL a "
            "lot.");
    renderer_ = makeMenu(this, kRenderer);
    renderer_->addItem("Vellumor Renderer", 1);
    renderer_->addItem("OpenGL Renderer", 2);
    if (standalone_)
        setTips(renderer_, "Select which renderer to use",
                "OpenGL is the fastest but doesn't\rsupport all features.\r\rVellumor Renderer is the best\rquality "
                "and supports all features.");
    else
        setTips(renderer_, "Choose which renderer to use",
                "The OpenGL renderer can be significantly\rfaster than the Software renderer, but\rlacks some features "
                "like shadows,\rbump maps, and shadow catcher materials.");
    if (standalone_) {
        scope_ = makeMenu(this, kRenderScope);
        scope_->addItem("Work Area", 1);
        scope_->addItem("Project", 2);
        scope_->addSeparator();
        scope_->addItem("Full Frame Rendering", 4);
        scope_->addItem("Field Render-Upper Fields First", 5);
        scope_->addItem("Field Render-Lower Fields First", 6);
        // One menu carries two choices: the frame range with ids 1 and 2, and the field order with
        // ids 4 to 6. The split keeps them apart, so one item of each group is selected below.
        scope_->setSplitIndex(3);
        scope_->selectItem(1);
        scope_->selectItem(4);
        scope_->setTitle("Render", true, false);
        setTips(scope_, "Choose project rendering options");
        renderFrameButton_ = new ovButton(ovRect(0, 0, 100, 20), this, kRenderFrameText, kRenderFrame, false, nullptr);
        setTips(renderFrameButton_, "Render the current frame\rto a separate window",
                "Once rendered this frame can\rbe saved using the Save Image\rcommand in the File menu.");
        renderMovieButton_ = new ovButton(ovRect(0, 0, 100, 20), this, kRenderMovieText, kRenderMovie, false, nullptr);
        setTips(renderMovieButton_, "Render the project to a movie file\ror image sequence");
    }
    substitutionCaption_ =
        new ovCaption(ovRect(0, 0, 140, 17), this, "Text Substitution File:", 0, ovCaption::kLeftTop);
    setTips(substitutionCaption_, "Changes 3D text models during batch rendering", kSubstitutionHelp);
    substitution_ = new ovButton(ovRect(0, 0, 185, 17), this, "Click to Choose...", kSubstitutionFile, false, nullptr);
    setTips(substitution_, "Changes 3D text models during batch rendering", kSubstitutionHelp);
    batchCaption_ = new ovCaption(ovRect(0, 0, 50, 17), this, "Batch #:", 0, ovCaption::kLeftTop);
    batch_ = new ovEditField(ovRect(0, 0, 30, 17), this, kBatch, {.digitsOnly = true});
    batch_->setRange(1, 100);
    batch_->setSteps(1, 1, 10);
    batch_->setInt(0);
    setTips(batch_, "Set the batch number for Text Substitution",
            "Each row in a Text Substitution\rfile is a different batch. Changing\rthe batch number will "
            "substitute\rall text variables at once.");
    // Empty until updateTextSubstitutionControls fills in the text for the number of rows.
    batchCount_ = new ovCaption(ovRect(0, 0, 25, 17), this, "", 0, ovCaption::kLeftTop);
    motionBlur_ = makeMenu(this, kMotionBlur);
    for (const MotionBlurItem& item : kMotionBlurItems) motionBlur_->addItem(item.text, item.id);
    motionBlur_->setTitle("Motion Blur Off", false, true);
    setTips(motionBlur_,
            "Motion Blur smoothes out any stuttery motion that\ryou might see when playing back the animation.",
            "Only needed when objects are moving quickly.\r\rThe more passes, the longer the rendering time.");
    shutter_ = new ovSlider("Shutter Angle", ovRect(0, 0, 140, 28), this, kShutter,
                            {.minimum = 0.0, .maximum = 360.0, .value = 180.0});
    // Matches the starting state of no motion blur, where a shutter angle has no effect;
    // updateControls enables the slider for more than one pass.
    shutter_->disable();
    setTips(shutter_, "Sets the length of the motion blur.", "The higher the value the longer the motion blur.");
    // The size handling is run once by hand, as any size event that came before this point found
    // no controls.
    ovEvent fresh;
    onSize(fresh);
    // The controls show the model from their first paint on.
    updateControls();
}

// A refresh takes the same road as a selection change, so it also builds the controls if the
// window has only just appeared.
void VellOutputPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    selectionChanged(0);
}

// Building comes before updating, so the first call with a native window already shows the
// project's values.
void VellOutputPanel::selectionChanged(int mode) {
    VellPanelStandIn::selectionChanged(mode);
    buildControls();
    updateControls();
}

// Copies the model into the controls. Apart from applying the record to the renderer it changes no
// settings, so it can be called whenever the model may have changed.
void VellOutputPanel::updateControls() {
    RenderSettingsRecord* record = settings();
    VellSceneRenderer* renderer = sceneRenderer();
    // Past this test the controls that both versions have are known to exist and are used
    // directly; those of the standalone version are still tested one by one.
    if (!built_ || record == nullptr || renderer == nullptr) return;
    AnimGlobals* timing = context_.scenes != nullptr ? projectTiming(*context_.scenes) : nullptr;
    // Must come first: the pixel aspect and antialiasing menus below read their presets from the
    // renderer, which would otherwise still hold older values.
    applyProjectRenderSettings(*record, timing, *renderer);
    if (width_ != nullptr) width_->setInt(static_cast<int>(record->width));
    if (height_ != nullptr) height_->setInt(static_cast<int>(record->height));
    syncPresetMenu();
    // The record stores the opposite of the checkbox: noAlphaMask set means Alpha Channel
    // unchecked.
    if (alpha_ != nullptr) record->noAlphaMask ? alpha_->uncheck() : alpha_->check();
    if (pixelAspect_ != nullptr) pixelAspect_->selectItem(renderer->pixelAspectPreset());
    antiAlias_->selectItem(renderer->antiAliasPreset());
    renderer_->selectItem(record->renderMethod);
    if (scope_ != nullptr) {
        // Two selections in the same menu, one for the frame range and one for the field order;
        // neither replaces the other.
        scope_->selectItem(record->renderWhat);
        scope_->selectItem(record->renderFields);
    }
    updateTextSubstitutionControls();
    // Without tracks the panel shows no motion blur and the slider's starting angle of 180.
    const int passes = context_.tracks != nullptr ? context_.tracks->motionBlurPasses() : 1;
    motionBlur_->selectItem(motionBlurMenuId(passes));
    const double shutter = context_.tracks != nullptr ? context_.tracks->motionBlurShutter() : 180.0;
    shutter_->setValue(shutter);
    // One pass means a frame is rendered once without blur, so the angle cannot be changed.
    passes == 1 ? shutter_->disable() : shutter_->enable();
    invalidate();
}

// Custom is selected first and stays if no preset matches. Width, height and pixel aspect all go
// into the match, so editing one of them by hand can turn the menu back to Custom.
void VellOutputPanel::syncPresetMenu() {
    RenderSettingsRecord* record = settings();
    if (presets_ == nullptr || record == nullptr) return;
    presets_->selectItem(kCustomPreset);
    const int preset = matchingResolutionPreset(record->width, record->height, record->pixelAspectPreset);
    if (preset != kCustomPreset) presets_->selectItem(preset);
}

// Writes the chosen preset into the record and shows it in the size fields and the pixel aspect
// menu. The renderer is not touched here; updateControls passes the record on when it next runs.
void VellOutputPanel::applyResolutionPreset(int value) {
    RenderSettingsRecord* record = settings();
    // kChangeStarts is a notice that a change begins and not a menu id, so it must not be looked
    // up as a preset.
    if (value == ovControl::kChangeStarts || record == nullptr) return;
    // Choosing Custom changes no setting. If the present size still matches a preset, the menu
    // goes back to that preset.
    if (value == kCustomPreset) {
        syncPresetMenu();
        return;
    }
    const ResolutionPreset* preset = resolutionPreset(value);
    // An id without a preset gives pixel aspect 1 and a size of 0 x 0, which the render driver
    // does not accept.
    record->pixelAspectPreset = preset != nullptr ? preset->pixelAspectId : 1;
    record->width = preset != nullptr ? preset->width : 0;
    record->height = preset != nullptr ? preset->height : 0;
    if (width_ != nullptr) width_->setInt(static_cast<int>(record->width));
    if (height_ != nullptr) height_->setInt(static_cast<int>(record->height));
    if (pixelAspect_ != nullptr) pixelAspect_->selectItem(record->pixelAspectPreset);
}

// Works on a copy, so passes keeps its value when the question is cancelled. Without an askInteger
// callback the answer is the same as a cancel.
bool VellOutputPanel::askMotionBlurPasses(int& passes) {
    int asked = passes;
    if (!context_.askInteger || !context_.askInteger("Set the number of motion blur passes:", &asked)) return false;
    passes = asked;
    return true;
}

// Shows the control file's name, the current batch and the number of rows, all from the project's
// text variables. It returns early while the controls are not built.
void VellOutputPanel::updateTextSubstitutionControls() {
    if (substitution_ == nullptr || context_.scenes == nullptr) return;
    const TextVariableRows& rows = context_.scenes->textVariables();
    substitution_->setText(substitutionButtonText(rows.path().text()).c_str());
    if (batch_ != nullptr) batch_->setInt(rows.batchNumber());
    if (batchCount_ != nullptr) batchCount_->setText(batchCountText(rows.rowCount()).c_str());
}

// Puts both labels back after a render. The buttons are missing in the plug-in version, and the
// driver also calls this when it gives up before rendering.
void VellOutputPanel::restoreButtonTexts() {
    if (renderMovieButton_ != nullptr) renderMovieButton_->setText(kRenderMovieText);
    if (renderFrameButton_ != nullptr) renderFrameButton_->setText(kRenderFrameText);
}

void VellOutputPanel::redrawPanel() {
    invalidate();
}

// Null in the plug-in version and before the controls are built. The driver gives it to the
// renderer as poll window for the length of a render, so the button must not be deleted meanwhile.
ovWindow* VellOutputPanel::movieButton() const {
    return renderMovieButton_;
}
