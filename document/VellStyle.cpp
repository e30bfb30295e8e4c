// The swatch record every library kind shares: bins, selection, thumbnails and the shared keywords.
#include "document/VellStyle.h"

#include "document/SwatchList.h"
#include "document/ThumbnailKeywords.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"
#include "toolkit/ovPicture.h"

#include <cstdio>
#include <cstring>

namespace {

// The cast is unchecked, so the handlers below may stand only in keyword tables of classes derived
// from VellStyle.
VellStyle* styleOf(CommandEnabler* object) {
    return static_cast<VellStyle*>(object);
}

} // namespace

VellStyle::VellStyle(SceneX* scene) : scene_(scene) {}

// Defined here because the header only forward-declares ovPicture, and the unique_ptr needs the
// complete type to delete it.
VellStyle::~VellStyle() = default;

const char* VellStyle::name() const {
    return memberRef_.isEmpty() ? "" : memberRef_.name();
}

// A null scene keeps the present one. The member's keep mark is not set here; setBinPosition sets
// it on whichever member is bound when it is called.
void VellStyle::setMemberRef(const NameRef& ref, SceneX* scene) {
    memberRef_ = ref;
    if (scene != nullptr) scene_ = scene;
}

SceneMember* VellStyle::member() const {
    return memberRef_.isEmpty() ? nullptr : static_cast<SceneMember*>(memberRef_.target());
}

void VellStyle::setBinPosition(int row, int column) {
    binRow_ = row;
    binColumn_ = column;
    // Runs after both coordinates are stored, since hasBin reads them: bin (0, 3) sets the mark,
    // (-1, -1) and (-2, -2) clear it.
    if (SceneMember* bound = member()) bound->setKeep(hasBin() ? 1 : 0);
}

ovPicture* VellStyle::renderThumbnail(int, int) {
    return nullptr;
}

// Renders only if the thumbnail is dirty, as the size asked for is the one it has. A record
// without a thumbnail stays without.
void VellStyle::refreshThumbnail() {
    if (thumbnail_) thumbnail(thumbnail_->width(), thumbnail_->height());
}

ovPicture* VellStyle::thumbnail(int width, int height, bool* rendered) {
    // Cleared before the early return, so the caller reads a defined value on every path.
    if (rendered != nullptr) *rendered = false;
    if (width == -1 || height == -1) return thumbnail_.get();
    if (!thumbnail_ || thumbnailDirty_ || thumbnail_->width() != width || thumbnail_->height() != height) {
        // The result is ignored: a renderer must store its picture in the record, because the
        // answer is taken from thumbnail_.
        renderThumbnail(width, height);
        // Bin (1, 2) reports true; (0, 3) does not.
        if (rendered != nullptr && binRow_ > 0 && binColumn_ > 0) *rendered = true;
    }
    return thumbnail_.get();
}

// The record becomes the owner, so the picture must come from new and belong to nobody else.
bool VellStyle::setThumbnail(ovPicture* picture) {
    thumbnail_.reset(picture);
    thumbnailDirty_ = picture == nullptr;
    return thumbnailDirty_;
}

void VellStyle::takeThumbnailFrom(VellStyle& other) {
    ovPicture* source = other.thumbnail_.get();
    if (source == nullptr || source->width() <= 0 || source->height() <= 0) {
        setThumbnail(nullptr);
        return;
    }
    // Released before it is stored, so the picture never has two owners. The release bypasses
    // setThumbnail, which is why the other's dirty flag is set by hand.
    setThumbnail(other.thumbnail_.release());
    other.thumbnailDirty_ = true;
}

void VellStyle::copyThumbnailFrom(const VellStyle& other) {
    const ovPicture* source = other.thumbnail_.get();
    if (source == nullptr || source->width() <= 0 || source->height() <= 0) {
        setThumbnail(nullptr);
        return;
    }
    setThumbnail(new ovPicture(source, 0, 0));
}

void VellStyle::cropThumbnail(int column, int width, int height) {
    const ovPicture* source = thumbnail_.get();
    // Column 50 with width 64 needs a source at least 114 wide; one of 110 is left uncropped.
    if (source == nullptr || source->width() < column + width) return;
    // Shorter pictures keep the rows they have; nothing is read outside the source.
    const int rows = source->height() < height ? source->height() : height;
    if (rows <= 0) return;
    auto cropped = std::make_unique<ovPicture>(width, rows, 24);
    // Copies three bytes per pixel, so the source must be a 24-bit picture like the new one. Going
    // row by row through pixelAddress assumes nothing about how rows are spaced.
    for (int y = 0; y < rows; ++y)
        std::memcpy(cropped->pixelAddress(0, y), source->pixelAddress(column, y), static_cast<size_t>(width) * 3);
    // Must follow the loop, as source points to the picture this replaces. The dirty flag stays as
    // it was.
    thumbnail_ = std::move(cropped);
}

void VellStyle::joinReadingList() {
    if (readingList_ != nullptr) readingList_->add(this, kAutomaticBin, kAutomaticBin);
}

void VellStyle::writeDescriptionLine(CommandIO* io, const AString& description) {
    // Room for 254 characters that are all quotes: 508 once escaped, plus the terminator and one
    // spare byte.
    char escaped[2 * kLongestDescription + 2];
    std::snprintf(escaped, sizeof escaped, "%s", description.cString());
    CommandEnabler::escapeQuotes(escaped, sizeof escaped, sizeof escaped - 1);
    io->writeFormattedLine("Description \"%s\"\n", escaped);
}

// A text of 254 characters is taken; one of 255, or null, leaves the old description standing.
void VellStyle::takeDescription(AString& description, const char* text) {
    if (text != nullptr && std::strlen(text) <= static_cast<size_t>(kLongestDescription))
        description.assignCString(text);
}

int VellStyle::writeBody(CommandIO* io) {
    // Refused before anything is written; writeSwatchFile then returns without replacing the file
    // on disk.
    if (!hasContent()) return -1;
    if (thumbnail_ && thumbnail_->width() > 0 && thumbnail_->height() > 0) thumbnail_->writeThumbnail(*io, true);
    return writeKindBody(io);
}

// The two numbers are read only to get past them. The record's bin does not change, so a file
// cannot choose its place in the grid.
int VellStyle::readBinPosition(CommandIO* io, CommandEnabler*) {
    int ignored[2];
    if (io->readSwitch(&ignored[0]) != 0 || io->readSwitch(&ignored[1]) != 0) return -1;
    return 0;
}

int VellStyle::readThumbnailSize(CommandIO* io, CommandEnabler* object) {
    VellStyle* style = styleOf(object);
    // The old picture goes first, so a bad size line leaves the record with none and dirty.
    style->setThumbnail(nullptr);
    if (readThumbnailSizeLine(io, style->thumbnail_) != 0) return -1;
    // The picture was put straight into thumbnail_, past setThumbnail. Left dirty, it would be
    // rendered anew at the next request instead of being used.
    if (style->thumbnail_) style->thumbnailDirty_ = false;
    return 0;
}

template <bool Binary>
int VellStyle::readThumbnailData(CommandIO* io, CommandEnabler* object) {
    VellStyle* style = styleOf(object);
    // Noted beforehand, because the reader may empty the pointer.
    const bool had = style->thumbnail_ != nullptr;
    if (readThumbnailDataLines(io, style->thumbnail_, Binary) != 0) return -1;
    // A JPEG that is damaged or not of the declared size is dropped; the swatch renders a new one.
    if (had && !style->thumbnail_) style->setThumbnail(nullptr);
    return 0;
}

int VellStyle::readName(CommandIO* io, CommandEnabler* object) {
    char name[CommandIO::tokenSize];
    if (io->readToken(name, sizeof name) != 0) return -1;
    return styleOf(object)->bindReadName(name);
}

int VellStyle::readBegin(CommandIO* io, CommandEnabler* object) {
    char word[CommandIO::tokenSize];
    if (io->readToken(word, sizeof word) != 0) return -1;
    return styleOf(object)->beginBlock(io, word);
}

int VellStyle::readEnd(CommandIO* io, CommandEnabler* object) {
    char word[CommandIO::tokenSize];
    if (io->readToken(word, sizeof word) != 0) return -1;
    // Checked before the pop, so a wrong word leaves the stream's object stack untouched.
    // finishRead runs after the pop, when the record's block is already closed.
    if (std::strcmp(word, object->className()) != 0) return -1;
    io->popObject();
    styleOf(object)->finishRead();
    return 0;
}

// The handlers are static, but name, begin and end reach the kind's own code through virtual
// calls, so one set serves every kind.
void VellStyle::registerStyleKeywords(NameTable& table) {
    registerKeywordIn(table, "BinPosition", readBinPosition);
    registerKeywordIn(table, "ThumbnailSize", readThumbnailSize);
    registerKeywordIn(table, "JPEGThumbnail", readThumbnailData<false>);
    registerKeywordIn(table, "JPEGBinaryThumbnail", readThumbnailData<true>);
    registerKeywordIn(table, "Name", readName);
    registerKeywordIn(table, "begin", readBegin);
    registerKeywordIn(table, "end", readEnd);
}
