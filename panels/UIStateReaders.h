// Keyword readers of the lines the panels' interface-state records share: the tool shelf's names, switches and
// the thumbnail. Each reads into the field of the record (a CommandEnabler) it is given; the record's class comes
// from the field.
#pragma once

#include <memory>
#include <string>

#include "document/ThumbnailKeywords.h"
#include "foundation/CommandIO.h"
#include "panels/UIStateText.h"
#include "toolkit/ovPicture.h"
#include "views/ToolShelfIds.h"

class CommandEnabler;

namespace uistate {

template <class Field>
struct RecordOf;
template <class Record, class Value>
struct RecordOf<Value Record::*> {
    using type = Record;
};

template <auto Field>
auto* recordOf(CommandEnabler* object) {
    return static_cast<typename RecordOf<decltype(Field)>::type*>(object);
}

template <auto Field>
int readToolName(CommandIO* io, CommandEnabler* object) {
    std::string name;
    if (readWholeToken(io, name) != 0) return -1;
    recordOf<Field>(object)->*Field = toolShelfIdFromName(name.c_str());
    return 0;
}

template <auto Field>
int readInt(CommandIO* io, CommandEnabler* object) {
    return io->readSwitch(&(recordOf<Field>(object)->*Field));
}

template <auto Field>
int readFlag(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    recordOf<Field>(object)->*Field = value != 0;
    return 0;
}

// A thumbnail the file sizes beyond any thumbnail, or whose JPEG is damaged or of another size, is dropped with
// the reader's note; the rest of the record still loads.
template <class Record>
int readThumbnailSize(CommandIO* io, CommandEnabler* object) {
    std::unique_ptr<ovPicture>& picture = static_cast<Record*>(object)->thumbnailSlot();
    if (readThumbnailSizeLine(io, picture) != 0) return -1;
    if (!picture) io->noteUnreadValue("ThumbnailSize");
    return 0;
}

template <class Record, bool Binary>
int readThumbnailData(CommandIO* io, CommandEnabler* object) {
    std::unique_ptr<ovPicture>& picture = static_cast<Record*>(object)->thumbnailSlot();
    const bool had = picture != nullptr;
    if (readThumbnailDataLines(io, picture, Binary) != 0) return -1;
    if (had && !picture) io->noteUnreadValue(Binary ? "JPEGBinaryThumbnail" : "JPEGThumbnail");
    return 0;
}

} // namespace uistate
