// One entry of the batch render queue and the output suffixes of its frames.
#include "render/RenderItemUnit.h"

#include <cstdio>
#include <cstring>

#include "foundation/CommandIO.h"
#include "foundation/GlobalTables.h"
#include "foundation/NameTable.h"

namespace {

// Indexed by RenderStatus, so the order must follow the enum values 0 to 5. The words are also the
// stored form: after renaming one, files holding the old word read as NotRendered.
constexpr const char* kStatusNames[] = {"NotRendered",   "NotQueued",       "RenderedOK",
                                        "RenderedError", "RenderedPartial", "Rendering"};
constexpr int kStatusCount = static_cast<int>(sizeof kStatusNames / sizeof kStatusNames[0]);

// Ties an output type's code to its stored word and its file extension; numbered marks the types
// whose suffix carries the frame number.
struct OutputKind {
    int code;
    const char* name;
    const char* extension;
    bool numbered;
};
// The kMOV row must stay, because outputSuffix falls back to it and relies on finding it.
constexpr OutputKind kOutputKinds[] = {
    {RenderItemUnit::kMOV, "MOV", "mov", false}, {RenderItemUnit::kAVI, "AVI", "avi", false},
    {RenderItemUnit::kPSD, "PSD", "psd", true},  {RenderItemUnit::kTGA, "TGA", "tga", true},
    {RenderItemUnit::kJPG, "JPG", "jpg", true},  {RenderItemUnit::kBMP, "BMP", "bmp", true},
    {RenderItemUnit::kPNG, "PNG", "png", true},  {RenderItemUnit::kJP2, "JP2", "jp2", true},
    {RenderItemUnit::kTIF, "TIF", "tif", true},
};
// Compression bytes arrive in pieces of this size, so a length a file merely declares takes no memory.
constexpr int kChunkPiece = 64 * 1024;
constexpr int kLongestPathToken = 1024;

// Searches by code because the codes have gaps (5 then 7, 11 then 13) and cannot serve as an
// index.
const OutputKind* outputKind(int code) {
    for (const OutputKind& kind : kOutputKinds)
        if (kind.code == code) return &kind;
    return nullptr;
}

// The cast is not checked at run time. It holds because these readers are registered in
// RenderItemUnit's own keyword table.
RenderItemUnit* itemOf(CommandEnabler* object) {
    return static_cast<RenderItemUnit*>(object);
}

// An unknown word gives kNotRendered instead of an error, so one odd status does not fail its
// reader.
int statusCode(const char* name) {
    for (int i = 0; i < kStatusCount; ++i)
        if (std::strcmp(name, kStatusNames[i]) == 0) return i;
    return RenderItemUnit::kNotRendered;
}

// The keyword readers share one convention: -1 when the value could not be read, 0 otherwise.
int readSelected(CommandIO* io, CommandEnabler* o) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    itemOf(o)->Selected = value != 0;
    return 0;
}

// writeBody puts CompletedRenderStatus after RenderStatus, so in a block it wrote, the stored
// completed status replaces the one derived here. The derived one lasts only where that line is
// absent.
int readStatus(CommandIO* io, CommandEnabler* o) {
    char name[kLongestPathToken];
    if (io->readToken(name, sizeof name) != 0) return -1;
    RenderItemUnit* item = itemOf(o);
    item->Status = statusCode(name);
    // A finished render's outcome is its completed status as well.
    if (item->Status >= RenderItemUnit::kRenderedOK && item->Status <= RenderItemUnit::kRenderedPartial)
        item->CompletedStatus = item->Status;
    return 0;
}

int readCompletedStatus(CommandIO* io, CommandEnabler* o) {
    char name[kLongestPathToken];
    if (io->readToken(name, sizeof name) != 0) return -1;
    itemOf(o)->CompletedStatus = statusCode(name);
    return 0;
}

// Paths are written between double quotes with no escapes, so a path holding one could not be read back: such a
// value is reported and the entry keeps its default path.
template <FilePath RenderItemUnit::*Field>
int readPath(CommandIO* io, CommandEnabler* o) {
    char path[kLongestPathToken];
    if (io->readToken(path, sizeof path) != 0) return -1;
    if (std::strchr(path, '"') != nullptr) {
        io->noteUnreadValue(Field == &RenderItemUnit::ProjectPath ? "ProjectPath" : "OutputPath");
        return 0;
    }
    (itemOf(o)->*Field).setNormalized(path);
    return 0;
}

int readOutputType(CommandIO* io, CommandEnabler* o) {
    char name[kLongestPathToken];
    if (io->readToken(name, sizeof name) != 0) return -1;
    // Stands when no table word matches, the same fallback outputSuffix uses.
    int code = RenderItemUnit::kMOV;
    for (const OutputKind& kind : kOutputKinds)
        if (std::strcmp(name, kind.name) == 0) code = kind.code;
    itemOf(o)->Type = code;
    return 0;
}

// Reads a length and then that many raw bytes. The old settings are cleared first, so each early
// return leaves the entry with none; a length of zero or less is not an error.
int readOutputChunk(CommandIO* io, CommandEnabler* o) {
    std::vector<uint8_t>& chunk = itemOf(o)->OutputChunk;
    chunk.clear();
    int length = 0;
    if (io->readSwitch(&length) != 0) return -1;
    if (length <= 0) return 0;
    if (length > RenderItemUnit::kLargestOutputChunk) {
        io->noteUnreadValue("OutputChunk");
        // Fails, unlike a rejected path, because the declared bytes are still unread and would be
        // taken for keywords.
        return -1;
    }
    for (int done = 0; done < length;) {
        // A length of 150000 arrives as pieces of 65536, 65536 and 18928 bytes. The vector grows
        // before each read, and data() is taken afresh because growing may move the block.
        const int piece = length - done < kChunkPiece ? length - done : kChunkPiece;
        chunk.resize(static_cast<size_t>(done + piece));
        if (io->readBytes(chunk.data() + done, piece) != 0) {
            // Drops the pieces already read, so that cut-off settings are not kept or written out
            // again.
            chunk.clear();
            return -1;
        }
        done += piece;
    }
    return 0;
}

int readVariableIndex(CommandIO* io, CommandEnabler* o) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    itemOf(o)->VariableIndex = value;
    return 0;
}

// Closes the block, accepting only this class's name after the keyword.
int readEnd(CommandIO* io, CommandEnabler* o) {
    char name[64];
    if (io->readToken(name, sizeof name) != 0 || std::strcmp(name, "RenderItemUnit") != 0) return -1;
    io->popObject();
    RenderItemUnit* item = itemOf(o);
    // The callback comes last, after the reader has let go of the item, since the receiver takes
    // it over. The function called is stored inside the item, so the item must outlive the call.
    if (item->finished()) item->finished()(item);
    return 0;
}

// These keywords must match the words writeBody writes; change both together.
void fillRenderItemKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Selected", readSelected);
    CommandEnabler::registerKeywordIn(table, "RenderStatus", readStatus);
    CommandEnabler::registerKeywordIn(table, "CompletedRenderStatus", readCompletedStatus);
    // The template argument fixes the field at compile time, so both paths share one reader body
    // and still register as plain functions.
    CommandEnabler::registerKeywordIn(table, "ProjectPath", readPath<&RenderItemUnit::ProjectPath>);
    CommandEnabler::registerKeywordIn(table, "OutputPath", readPath<&RenderItemUnit::OutputPath>);
    CommandEnabler::registerKeywordIn(table, "OutputType", readOutputType);
    CommandEnabler::registerKeywordIn(table, "OutputChunk", readOutputChunk);
    CommandEnabler::registerKeywordIn(table, "VariableIndex", readVariableIndex);
    CommandEnabler::registerKeywordIn(table, "end", readEnd);
}

} // namespace

RenderItemUnit::RenderItemUnit(bool moviesAvailable) : Type(moviesAvailable ? kMOV : kPNG) {}

const char* RenderItemUnit::statusName(int status) {
    return status >= 0 && status < kStatusCount ? kStatusNames[status] : kStatusNames[kNotRendered];
}

std::string RenderItemUnit::outputSuffix(int type, bool withExtension, int frame) {
    const OutputKind* kind = outputKind(type);
    if (kind == nullptr) kind = outputKind(kMOV);
    if (!withExtension) return kind->name;
    // The longest suffix needs 16 characters: underscore, ten digits, dot, three letters and the
    // terminator. The width in %04d is a minimum, so frame 12345 gives "_12345.png".
    char suffix[32];
    if (kind->numbered)
        std::snprintf(suffix, sizeof suffix, "_%04d.%s", frame < 0 ? 0 : frame, kind->extension);
    else
        std::snprintf(suffix, sizeof suffix, ".%s", kind->extension);
    return suffix;
}

NameTable* RenderItemUnit::keywordTable() {
    // Built on the first call and then shared by all entries.
    static KeywordTable keywords(fillRenderItemKeywords, kKeywordTableBuckets);
    return keywords.table();
}

int RenderItemUnit::writeBody(CommandIO* io) {
    io->writeFormattedLine("Selected %d\n", Selected ? 1 : 0);
    io->writeFormattedLine("RenderStatus %s\n", statusName(Status));
    io->writeFormattedLine("CompletedRenderStatus %s\n", statusName(CompletedStatus));
    io->writeFormattedLine("ProjectPath \"%s\"\n", ProjectPath.text());
    io->writeFormattedLine("OutputPath \"%s\"\n", OutputPath.text());
    io->writeFormattedLine("OutputType %s\n", outputSuffix(Type, false, 0).c_str());
    io->writeFormattedLine("OutputChunk %d\n", static_cast<int>(OutputChunk.size()));
    // The raw bytes follow their length line, and the line break after them lets VariableIndex
    // start on a line of its own.
    if (!OutputChunk.empty()) io->writeBytes(OutputChunk.data(), static_cast<int>(OutputChunk.size()));
    io->writeFormattedLine("\n");
    io->writeFormattedLine("VariableIndex %d\n", VariableIndex);
    return 0;
}
