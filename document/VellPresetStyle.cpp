// The record of one preset file: its name, thumbnail and data object.
#include "document/VellPresetStyle.h"

#include "document/ThumbnailKeywords.h"
#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"
#include "toolkit/ovPicture.h"

#include <cstdio>
#include <cstring>

namespace {

// Stores and reads back one preset: a name, a thumbnail and a data object that writes its own
// block. writeBody puts them out in that order, and the keyword table sends each line read to a
// static handler, which reaches its record through this unchecked cast. The data object must exist
// before reading, because readBegin does not create one but checks the class name and hands the
// following lines to the object already held.
VellPresetStyle* presetOf(CommandEnabler* object) {
    return static_cast<VellPresetStyle*>(object);
}

} // namespace

VellPresetStyle::VellPresetStyle(const char* name, CommandEnabler* data) : data_(data) {
    setName(name);
}

VellPresetStyle::~VellPresetStyle() = default;

const char* VellPresetStyle::setName(const char* text) {
    if (text == nullptr) text = "";
    std::snprintf(name_, sizeof name_, "%s", text);
    // Measured on the full text, not on the cut copy: a name of 300 characters stores 255 but
    // answers text + 301, the start of the next packed name.
    return text + std::strlen(text) + 1;
}

void VellPresetStyle::setThumbnail(ovPicture* picture) {
    thumbnail_.reset(picture);
}

int VellPresetStyle::writeBody(CommandIO* io) {
    // Tested before the first line goes out, so a refused preset writes nothing here.
    if (!thumbnail_ || !data_) return -1;
    char escaped[kNameSize];
    std::snprintf(escaped, sizeof escaped, "%s", name_);
    // Quotes are escaped in the local copy, so name_ keeps its plain text.
    io->writeFormattedLine("Name \"%s\"\n", CommandEnabler::escapeQuotes(escaped, sizeof escaped));
    // A picture without area is left out, but the data block is still written.
    if (thumbnail_->width() > 0 && thumbnail_->height() > 0) thumbnail_->writeThumbnail(*io, binaryThumbnail_);
    return data_->writeBlock(io);
}

int VellPresetStyle::readName(CommandIO* io, CommandEnabler* object) {
    char name[kNameSize];
    if (io->readToken(name, sizeof name) != 0) return -1;
    presetOf(object)->setName(name);
    return 0;
}

int VellPresetStyle::readThumbnailSize(CommandIO* io, CommandEnabler* object) {
    // The owning pointer itself is passed, here and in readThumbnailData, so both keywords work on
    // the same thumbnail_.
    return readThumbnailSizeLine(io, presetOf(object)->thumbnail_);
}

template <bool Binary>
int VellPresetStyle::readThumbnailData(CommandIO* io, CommandEnabler* object) {
    return readThumbnailDataLines(io, presetOf(object)->thumbnail_, Binary);
}

int VellPresetStyle::readBegin(CommandIO* io, CommandEnabler* object) {
    char word[CommandIO::tokenSize];
    VellPresetStyle* preset = presetOf(object);
    if (io->readToken(word, sizeof word) != 0 || !preset->data_) return -1;
    // A block of another class is refused before the push, so the data object never receives lines
    // meant for a different class.
    if (std::strcmp(word, preset->data_->className()) != 0) return -1;
    io->pushObject(preset->data_.get());
    return 0;
}

int VellPresetStyle::readEnd(CommandIO* io, CommandEnabler* object) {
    char word[CommandIO::tokenSize];
    // The closing word must name the object being read; on a mismatch nothing is popped and the
    // read fails.
    if (io->readToken(word, sizeof word) != 0 || std::strcmp(word, object->className()) != 0) return -1;
    io->popObject();
    return 0;
}

void VellPresetStyle::fillKeywords(NameTable& table) {
    registerKeywordIn(table, "Name", readName);
    registerKeywordIn(table, "ThumbnailSize", readThumbnailSize);
    registerKeywordIn(table, "JPEGThumbnail", readThumbnailData<false>);
    registerKeywordIn(table, "JPEGBinaryThumbnail", readThumbnailData<true>);
    registerKeywordIn(table, "begin", readBegin);
    registerKeywordIn(table, "end", readEnd);
}

NameTable* VellPresetStyle::keywordTable() {
    static KeywordTable keywords(fillKeywords, kKeywordTableBuckets);
    return keywords.table();
}
