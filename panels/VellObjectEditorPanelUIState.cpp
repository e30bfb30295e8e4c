// The Object Drawing panel's saved look: its keyword lines, read back by name.
#include "panels/VellObjectEditorPanelUIState.h"

#include "document/ThumbnailKeywords.h"
#include "foundation/CommandIO.h"
#include "panels/UIStateReaders.h"
#include "panels/UIStateText.h"
#include "scene/SceneX.h"
#include "toolkit/ovPicture.h"
#include "views/ToolShelfIds.h"

#include <cstring>

namespace {

using State = VellObjectEditorPanelUIState;

// The cast is unchecked. It holds because these readers are registered only in this class's own
// keyword table, so the object they receive is a State.
State* stateOf(CommandEnabler* object) {
    return static_cast<State*>(object);
}

// Returns -1 when the line cannot be read and 0 to carry on. Both tokens are taken before the
// index is checked, so a rejected entry is still consumed and reading resumes at the next keyword.
int readLastSubTool(CommandIO* io, CommandEnabler* object) {
    int index = 0;
    std::string name;
    if (io->readSwitch(&index) != 0 || readWholeToken(io, name) != 0) return -1;
    // An entry for a button the shelf does not have is passed over; the list never grows past the shelf.
    if (index < 0 || index >= State::kShelfButtonCount) {
        io->noteUnreadValue("LastSubTool");
        return 0;
    }
    std::vector<int>& list = stateOf(object)->lastSubTools;
    // Grows the list only as far as needed and fills gaps with 0. With two entries present, index
    // 5 makes the size 6, leaves 2 to 4 at 0 and sets 5. A smaller index overwrites its slot, so
    // the last of several lines for one button wins.
    if (static_cast<int>(list.size()) <= index) list.resize(static_cast<size_t>(index) + 1, 0);
    list[static_cast<size_t>(index)] = toolShelfIdFromName(name.c_str());
    return 0;
}

// A reader receives only the stream and the object, so the field is a template argument: each one
// yields a separate plain function that can be registered.
template <double State::*Field>
int readDouble(CommandIO* io, CommandEnabler* object) {
    return io->readDouble(&(stateOf(object)->*Field));
}

int readBackgroundColor(CommandIO* io, CommandEnabler* object) {
    return io->readFloats(stateOf(object)->backgroundColor, 4);
}

int readBackgroundImage(CommandIO* io, CommandEnabler* object) {
    return readWholeToken(io, stateOf(object)->backgroundImage);
}

// Expects four rows of three numbers: pivot, translate, rotate, scale, the order in which
// writeBody() puts them out. All twelve are read into a local array first, so a block that breaks
// off leaves the transform unchanged.
int readBackgroundTransform(CommandIO* io, CommandEnabler* object) {
    double v[4][3];
    for (auto& row : v)
        if (io->readVector3(row) != 0) return -1;
    Transform& t = stateOf(object)->backgroundTransform;
    t.setPivot(Vector3(v[0][0], v[0][1], v[0][2]));
    t.setTranslate(Vector3(v[1][0], v[1][1], v[1][2]));
    t.setRotate(Vector3(v[2][0], v[2][1], v[2][2]));
    t.setScale(Vector3(v[3][0], v[3][1], v[3][2]));
    return 0;
}

int readColorScheme(CommandIO* io, CommandEnabler* object) {
    std::string word;
    if (readWholeToken(io, word) != 0) return -1;
    // The scheme number is the position plus one: "Dark" at position 2 gives 3. The order must
    // therefore agree with the scheme constants that schemeWord() tests. An unknown word is not an
    // error and leaves the current scheme alone.
    const char* const names[] = {"Default", "Light", "Dark"};
    for (int i = 0; i < 3; ++i)
        if (word == names[i]) stateOf(object)->colorScheme = i + 1;
    return 0;
}

// The names are the file format. Each must be spelled as writeBody() writes it, or the value will
// not be found on reading; renaming one cuts off files already saved.
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Mode", uistate::readToolName<&State::mode>);
    CommandEnabler::registerKeywordIn(table, "Tool", uistate::readToolName<&State::tool>);
    CommandEnabler::registerKeywordIn(table, "SubTool", uistate::readToolName<&State::subTool>);
    CommandEnabler::registerKeywordIn(table, "LastSubTool", readLastSubTool);
    CommandEnabler::registerKeywordIn(table, "ViewQuality", uistate::readInt<&State::viewQuality>);
    CommandEnabler::registerKeywordIn(table, "BackgroundColor", readBackgroundColor);
    CommandEnabler::registerKeywordIn(table, "BackgroundImage", readBackgroundImage);
    CommandEnabler::registerKeywordIn(table, "ThumbnailSize", uistate::readThumbnailSize<State>);
    // The two thumbnail forms share one reader, and the flag selects text or binary. Both stay
    // registered because writeBody() can produce either, depending on textThumbnail_.
    CommandEnabler::registerKeywordIn(table, "JPEGThumbnail", uistate::readThumbnailData<State, false>);
    CommandEnabler::registerKeywordIn(table, "JPEGBinaryThumbnail", uistate::readThumbnailData<State, true>);
    CommandEnabler::registerKeywordIn(table, "BackgroundOpacity", readDouble<&State::backgroundOpacity>);
    CommandEnabler::registerKeywordIn(table, "BackgroundImageOn", uistate::readFlag<&State::backgroundImageOn>);
    CommandEnabler::registerKeywordIn(table, "BackgroundImageLocked", uistate::readFlag<&State::backgroundImageLocked>);
    CommandEnabler::registerKeywordIn(table, "BackgroundImageTransform", readBackgroundTransform);
    CommandEnabler::registerKeywordIn(table, "ColorScheme", readColorScheme);
    CommandEnabler::registerKeywordIn(table, "ColorSchemeSelectedOpacity", readDouble<&State::selectedOpacity>);
    CommandEnabler::registerKeywordIn(table, "ColorSchemeUnselectedOpacity", readDouble<&State::unselectedOpacity>);
    CommandEnabler::registerKeywordIn(table, "InsetViewLeft", readDouble<&State::insetLeft>);
    CommandEnabler::registerKeywordIn(table, "InsetViewRight", readDouble<&State::insetRight>);
    CommandEnabler::registerKeywordIn(table, "InsetViewTop", readDouble<&State::insetTop>);
    CommandEnabler::registerKeywordIn(table, "InsetViewBottom", readDouble<&State::insetBottom>);
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

// Every number other than the light and dark ones is written as "Default", so an out-of-range
// value such as 9 reads back as 1.
const char* schemeWord(int scheme) {
    return scheme == State::kLightScheme ? "Light" : scheme == State::kDarkScheme ? "Dark" : "Default";
}

// %g keeps six significant digits, so 0.12345678 is saved as 0.123457 and values may come back
// slightly rounded.
void writeVectorLine(CommandIO* io, const Vector3& v) {
    io->writeFormattedLine("\t%g %g %g\n", v.x, v.y, v.z);
}

} // namespace

VellObjectEditorPanelUIState::VellObjectEditorPanelUIState() : backgroundTransform("trs", "xyz") {}

// Defined here, not in the header, because destroying the owned thumbnail needs the complete
// ovPicture type, which this file includes.
VellObjectEditorPanelUIState::~VellObjectEditorPanelUIState() = default;

// The table is filled on the first call and then shared by all instances, so it must hold nothing
// that belongs to a single state.
NameTable* VellObjectEditorPanelUIState::keywordTable() {
    static KeywordTable keywords(fillKeywords, 61);
    return keywords.table();
}

// Takes ownership and releases the previous thumbnail; passing null just removes it.
void VellObjectEditorPanelUIState::setThumbnail(std::unique_ptr<ovPicture> picture) {
    thumbnail_ = std::move(picture);
}

bool VellObjectEditorPanelUIState::writingPrefs() const {
    return writingPrefsOf(documentScene_);
}

int VellObjectEditorPanelUIState::writeBody(CommandIO* io) {
    writeToolShelfLines(io, mode, tool, subTool);
    // The position in the list is written as the button index, which readLastSubTool() uses to put
    // the entry back. The sub-tool goes out by name, in quotes so that it is read back as one
    // token.
    for (size_t i = 0; i < lastSubTools.size(); ++i)
        io->writeFormattedLine("LastSubTool %d %s\n", static_cast<int>(i),
                               quotedText(toolShelfName(lastSubTools[i])).c_str());
    io->writeFormattedLine("ViewQuality %d\n", viewQuality);
    const float* c = backgroundColor;
    io->writeFormattedLine("BackgroundColor %g %g %g %g\n", c[0], c[1], c[2], c[3]);
    io->writeFormattedLine("BackgroundOpacity %g\n", backgroundOpacity);
    // Preferences leave out the picture, its thumbnail, its flags and its placement. The colour,
    // the opacity, the scheme and the insets are written in both cases.
    if (!writingPrefs()) {
        io->writeFormattedLine("BackgroundImage %s\n", quotedText(backgroundImage).c_str());
        // A picture without width or height has nothing to store, so its thumbnail lines are left
        // out and the path stands alone.
        if (thumbnail_ && thumbnail_->width() > 0 && thumbnail_->height() > 0)
            thumbnail_->writeThumbnail(*io, !textThumbnail_);
        io->writeFormattedLine("BackgroundImageOn %d\n", backgroundImageOn ? 1 : 0);
        io->writeFormattedLine("BackgroundImageLocked %d\n", backgroundImageLocked ? 1 : 0);
        // The keyword has a line to itself and the four rows follow in the order
        // readBackgroundTransform() expects. They carry no labels, so swapping two would exchange
        // their values on reading without any error.
        io->writeFormattedLine("BackgroundImageTransform\n");
        writeVectorLine(io, backgroundTransform.pivot());
        writeVectorLine(io, backgroundTransform.translate());
        writeVectorLine(io, backgroundTransform.rotate());
        writeVectorLine(io, backgroundTransform.scale());
    }
    io->writeFormattedLine("ColorScheme %s\n", schemeWord(colorScheme));
    io->writeFormattedLine("ColorSchemeSelectedOpacity %g\n", selectedOpacity);
    io->writeFormattedLine("ColorSchemeUnselectedOpacity %g\n", unselectedOpacity);
    io->writeFormattedLine("InsetViewLeft %g\n", insetLeft);
    io->writeFormattedLine("InsetViewRight %g\n", insetRight);
    io->writeFormattedLine("InsetViewTop %g\n", insetTop);
    io->writeFormattedLine("InsetViewBottom %g\n", insetBottom);
    return 0;
}
