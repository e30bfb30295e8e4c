// The 3D Preview's saved state: its keyword lines, read back by name.
#include "panels/Vell3DPanelUIState.h"

#include <cmath>
#include <utility>

#include "document/ThumbnailKeywords.h"
#include "foundation/CommandIO.h"
#include "panels/UIStateReaders.h"
#include "panels/UIStateText.h"
#include "panels/Vell3DPanelCameras.h"
#include "scene/SceneX.h"
#include "toolkit/ovPicture.h"
#include "views/ToolShelfIds.h"

namespace {

using State = Vell3DPanelUIState;

// The cast is unchecked. It holds because the readers here are registered only in this class's own
// keyword table.
State* stateOf(CommandEnabler* object) {
    return static_cast<State*>(object);
}

// The number goes into the record without a range check; applyUIStateToScene later takes anything
// other than 0 and 1 as 2.
int readViewQuality(CommandIO* io, CommandEnabler* object) {
    return io->readSwitch(&stateOf(object)->viewQuality);
}

// A reader is handed only the stream and the object, so the switch it fills has to be a template
// argument. A failed read leaves that switch as it was.
template <int Index>
int readSwitch(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    stateOf(object)->switches[Index] = value != 0;
    return 0;
}

// A fraction or opacity outside 0..1 is damage: a split past the panel's edge or a colour beyond white.
bool isFraction(double value) {
    return std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

// One body serves both fractions, with the field as template argument. A value of 1.2 is noted
// under its own keyword and replaced by 0.5, and the reader still reports success; 0 and 1
// themselves pass.
template <double State::*Field>
int readSplit(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    if (io->readDouble(&value) != 0) return -1;
    if (!isFraction(value)) {
        io->noteUnreadValue(Field == &State::horizontalSplit ? "ViewsHorizPercent" : "ViewsVertPercent");
        value = 0.5;
    }
    stateOf(object)->*Field = value;
    return 0;
}

// NaN has to be tested first: it compares false with everything and would drop through both range
// tests unchanged. Otherwise 1.7 gives 1 and -0.2 gives 0, and the infinities end at the nearer
// limit.
double clampedUnit(double value, double fallback) {
    if (std::isnan(value)) return fallback;
    return value < 0.0 ? 0.0 : value > 1.0 ? 1.0 : value;
}

int readBackgroundOpacity(CommandIO* io, CommandEnabler* object) {
    double value = 1.0;
    if (io->readDouble(&value) != 0) return -1;
    stateOf(object)->backgroundOpacity = clampedUnit(value, 1.0);
    return 0;
}

int readBackgroundColor(CommandIO* io, CommandEnabler* object) {
    // The four numbers land in a local array first, so a failed read leaves the record's colour
    // whole.
    float read[4] = {};
    if (io->readFloats(read, 4) != 0) return -1;
    float* colour = stateOf(object)->backgroundColor;
    // The fallback is the component already in the record: on a new record, 1.4, NaN, 0.2 and 1
    // become 1, 0.9, 0.2 and 1.
    for (int i = 0; i < 4; ++i) colour[i] = static_cast<float>(clampedUnit(read[i], colour[i]));
    return 0;
}

int readBackgroundImage(CommandIO* io, CommandEnabler* object) {
    return readWholeToken(io, stateOf(object)->backgroundImage);
}

int readViewsActive(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    // Kept as read: a layout outside 1-4 leaves the panel's layout as it is when the record is applied.
    stateOf(object)->viewsActive = value;
    // The note does not fail the read, and 7 stays in the record, so writeBody would write 7
    // again.
    if (value < State::kFirstLayout || value > State::kLastLayout) io->noteUnreadValue("ViewsActive");
    return 0;
}

// The name is not checked here. One that matches no built-in camera turns into slot 1 when
// assignCameras looks it up.
template <int Index>
int readCamera(CommandIO* io, CommandEnabler* object) {
    return readWholeToken(io, stateOf(object)->cameras[Index]);
}

// The fold makes one registration per index, and the same index picks key and field: index 2 ties
// "TwoVertCamera2" to cameras[2]. The layout keys must therefore number at least kCameraCount.
template <int... Index>
void registerCameras(NameTable& table, std::integer_sequence<int, Index...>) {
    (CommandEnabler::registerKeywordIn(table, kPreviewLayoutCameraKeys[Index], readCamera<Index>), ...);
}

template <int... Index>
void registerSwitches(NameTable& table, std::integer_sequence<int, Index...>) {
    (CommandEnabler::registerKeywordIn(table, State::kSwitchKeys[Index], readSwitch<Index>), ...);
}

// A keyword's spelling here must match the line writeBody prints, or the saved value no longer
// finds its reader. Both JPEG keywords are registered whatever textThumbnail_ says, since that
// flag only steers writing.
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Mode", uistate::readToolName<&State::mode>);
    CommandEnabler::registerKeywordIn(table, "Tool", uistate::readToolName<&State::tool>);
    CommandEnabler::registerKeywordIn(table, "SubTool", uistate::readToolName<&State::subTool>);
    CommandEnabler::registerKeywordIn(table, "ViewQuality", readViewQuality);
    CommandEnabler::registerKeywordIn(table, "BackgroundColor", readBackgroundColor);
    CommandEnabler::registerKeywordIn(table, "BackgroundImage", readBackgroundImage);
    CommandEnabler::registerKeywordIn(table, "ThumbnailSize", uistate::readThumbnailSize<State>);
    CommandEnabler::registerKeywordIn(table, "JPEGThumbnail", uistate::readThumbnailData<State, false>);
    CommandEnabler::registerKeywordIn(table, "JPEGBinaryThumbnail", uistate::readThumbnailData<State, true>);
    CommandEnabler::registerKeywordIn(table, "BackgroundOpacity", readBackgroundOpacity);
    CommandEnabler::registerKeywordIn(table, "BackgroundImageOn", uistate::readFlag<&State::backgroundImageOn>);
    CommandEnabler::registerKeywordIn(table, "BackgroundImageLocked", uistate::readFlag<&State::backgroundImageLocked>);
    CommandEnabler::registerKeywordIn(table, "ObjectAxisMode", uistate::readFlag<&State::objectAxisMode>);
    CommandEnabler::registerKeywordIn(table, "SimulationOn", uistate::readFlag<&State::simulationOn>);
    CommandEnabler::registerKeywordIn(table, "ViewsActive", readViewsActive);
    CommandEnabler::registerKeywordIn(table, "ViewsHorizPercent", readSplit<&State::horizontalSplit>);
    CommandEnabler::registerKeywordIn(table, "ViewsVertPercent", readSplit<&State::verticalSplit>);
    registerCameras(table, std::make_integer_sequence<int, State::kCameraCount>());
    registerSwitches(table, std::make_integer_sequence<int, State::kSwitchCount>());
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

// The order is that of the Switch enum, and the panel relies on it too: switch 0 is the floor, and
// switch i + 1 goes to overlay i of the render settings. Moving a key alone would load its value
// into another switch.
const char* const Vell3DPanelUIState::kSwitchKeys[kSwitchCount] = {
    "ShowFloor",      "AlphaCheckers",  "GridActionSafe", "GridTitleSafe",
    "GridLowerThird", "GridUpperThird", "Grid12Field",    "Grid4x3Inside16x9"};

// The defaults are copied by index, so kCameraCount must not exceed kPreviewLayoutSlotCount; both
// are 9.
Vell3DPanelUIState::Vell3DPanelUIState() {
    for (int i = 0; i < kCameraCount; ++i) cameras[i] = kPreviewLayoutCameraDefaults[i];
}

// Defined here because the header only forward-declares ovPicture, and the unique_ptr needs the
// complete type to delete it.
Vell3DPanelUIState::~Vell3DPanelUIState() = default;

// The static table is built once and shared by all records, which is why the readers get their
// target as an argument instead of holding it.
NameTable* Vell3DPanelUIState::keywordTable() {
    static KeywordTable keywords(fillKeywords, 61);
    return keywords.table();
}

// The record takes ownership and the picture it held is destroyed, so pointers from thumbnail()
// end here. Null just clears it, as storeUIState does before it knows whether there is a new
// picture.
void Vell3DPanelUIState::setThumbnail(std::unique_ptr<ovPicture> picture) {
    thumbnail_ = std::move(picture);
}

bool Vell3DPanelUIState::writingPrefs() const {
    return writingPrefsOf(documentScene_);
}

// The fractions and colours go out with %g, which keeps six significant digits: a split of
// 0.33333333 comes back as 0.333333. selectedNames is not written.
int Vell3DPanelUIState::writeBody(CommandIO* io) {
    writeToolShelfLines(io, mode, tool, subTool);
    io->writeFormattedLine("ViewQuality %d\n", viewQuality);
    const float* c = backgroundColor;
    io->writeFormattedLine("BackgroundColor %g %g %g %g\n", c[0], c[1], c[2], c[3]);
    io->writeFormattedLine("BackgroundOpacity %g\n", backgroundOpacity);
    // Path and thumbnail are left out together, while the image's on and locked flags below are
    // written either way.
    if (!writingPrefs()) {
        io->writeFormattedLine("BackgroundImage %s\n", quotedText(backgroundImage).c_str());
        if (thumbnail_ && thumbnail_->width() > 0 && thumbnail_->height() > 0)
            thumbnail_->writeThumbnail(*io, !textThumbnail_);
    }
    io->writeFormattedLine("BackgroundImageOn %d\n", backgroundImageOn ? 1 : 0);
    io->writeFormattedLine("BackgroundImageLocked %d\n", backgroundImageLocked ? 1 : 0);
    io->writeFormattedLine("ObjectAxisMode %d\n", objectAxisMode ? 1 : 0);
    io->writeFormattedLine("SimulationOn %d\n", simulationOn ? 1 : 0);
    io->writeFormattedLine("ViewsActive %d\n", viewsActive);
    io->writeFormattedLine("ViewsHorizPercent %g\n", horizontalSplit);
    io->writeFormattedLine("ViewsVertPercent %g\n", verticalSplit);
    // Layout cameras are all written, not just those of the active layout, so that switching
    // layouts after a load finds each one's own views.
    for (int i = 0; i < kCameraCount; ++i)
        io->writeFormattedLine("%s %s\n", kPreviewLayoutCameraKeys[i], quotedText(cameras[i]).c_str());
    for (int i = 0; i < kSwitchCount; ++i) io->writeFormattedLine("%s %d\n", kSwitchKeys[i], switches[i] ? 1 : 0);
    return 0;
}
