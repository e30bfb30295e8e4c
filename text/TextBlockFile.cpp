// The "TextBlock" block of the keyword text format: the block's lines, then its runs, characters and fonts as
// nested blocks.
#include "foundation/CommandIO.h"
#include "foundation/LastErrorText.h"
#include "foundation/NameTable.h"
#include "scene/SceneX.h"
#include "text/Font.h"
#include "text/InstalledFontList.h"
#include "text/TextBlock.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// The keyword handlers, which reach into the block's fields.
struct TextBlockReading {
    // The cast is unchecked, so these handlers belong in the keyword table of TextBlock alone.
    static TextBlock* blockOf(CommandEnabler* object) { return static_cast<TextBlock*>(object); }

    // Like the other handlers, it returns 0 to go on reading and -1 when the line's argument
    // cannot be read.
    static int readOfficialName(CommandIO* io, CommandEnabler* object) {
        char text[256];
        if (io->readToken(text, sizeof text) != 0) return -1;
        blockOf(object)->setOfficialName(text);
        return 0;
    }

    // A link line may replace the editor block the block made for itself when it was created; it never deletes a
    // block that the file names. A link to the block itself is damaged: it is reported and ignored.
    static bool isDamagedLink(TextBlock* block, const char* name, const char* keyword) {
        // Compares with the name the block has at this moment, so the result depends on its name
        // having been set before the link line is read. The callers return 0 on a match, which
        // lets the rest of the block be read.
        if (std::strcmp(name, block->name()) != 0) return false;
        block->noteReadProblem("Text block <<%s>>: its %s line names the block itself; the link is ignored.",
                               block->name(), keyword);
        return true;
    }

    // Clearing freshEditor_ first makes a second call do nothing. The block is deleted only while
    // it is still the linked editor, and the links on both sides are released before the delete,
    // so neither refers to a block that is gone.
    static void dropFreshEditor(TextBlock* block) {
        TextBlock* fresh = block->freshEditor_;
        block->freshEditor_ = nullptr;
        if (fresh && fresh == block->editorBlock()) {
            fresh->objectLink_.release();
            block->editorLink_.release();
            delete fresh;
        }
    }

    static int readEditorLink(CommandIO* io, CommandEnabler* object) {
        char text[256];
        if (io->readToken(text, sizeof text) != 0) return -1;
        TextBlock* block = blockOf(object);
        if (isDamagedLink(block, text, "EditorTextBlock")) return 0;
        // This must come before the new link is stored: dropFreshEditor recognises the automatic
        // editor by comparing it with the current link, and would leave it undeleted once the link
        // names another block.
        dropFreshEditor(block);
        block->editorLink_ = block->linkTo(text);
        return 0;
    }

    static int readObjectLink(CommandIO* io, CommandEnabler* object) {
        char text[256];
        if (io->readToken(text, sizeof text) != 0) return -1;
        TextBlock* block = blockOf(object);
        if (isDamagedLink(block, text, "ObjectTextBlock")) return 0;
        dropFreshEditor(block);
        // A block that edits another one keeps no editor of its own, so whatever editor link it
        // holds is released as well as the automatic one.
        block->editorLink_.release();
        block->objectLink_ = block->linkTo(text);
        return 0;
    }

    // The field is a template argument, so each flag gets its own handler with the plain signature
    // that the keyword table takes. Any value other than 0 sets the flag.
    template <bool TextBlock::*Field>
    static int readFlag(CommandIO* io, CommandEnabler* object) {
        int value = 0;
        if (io->readSwitch(&value) != 0) return -1;
        blockOf(object)->*Field = value != 0;
        return 0;
    }

    static int readMaxWidth(CommandIO* io, CommandEnabler* object) {
        InstalledFontList::build(false);
        int value = 0;
        if (io->readSwitch(&value) != 0) return -1;
        blockOf(object)->maxWidth_ = value;
        return 0;
    }

    static int readLockTopBaseline(CommandIO* io, CommandEnabler* object) {
        int value = 0;
        if (io->readSwitch(&value) != 0) return -1;
        blockOf(object)->topBaselineLocked_ = true;
        return 0;
    }

    static int readTopBaseline(CommandIO* io, CommandEnabler* object) {
        return io->readDouble(&blockOf(object)->topBaseline_) != 0 ? -1 : 0;
    }

    template <double (TextBlock::*Field)[3]>
    static int readTriple(CommandIO* io, CommandEnabler* object) {
        // Reading into a local array first keeps the field's old values when the line cannot be
        // read completely.
        double values[3];
        if (io->readVector3(values) != 0) return -1;
        std::memcpy(blockOf(object)->*Field, values, sizeof values);
        return 0;
    }

    static int readLineStart(CommandIO* io, CommandEnabler* object) {
        int value = 0;
        if (io->readSwitch(&value) != 0) return -1;
        // The start is stored unchecked, because writeBody puts line starts ahead of the
        // characters and the length of the text is not known yet. checkReadRecords tests it at the
        // end of the block.
        blockOf(object)->appendLineStart(value);
        return 0;
    }

    static int readIsLinked(CommandIO* io, CommandEnabler* object) {
        int value = 0;
        if (io->readSwitch(&value) != 0) return -1;
        // Reading yields one of two states, and writeBody writes 1 for anything but kUnlinked, so
        // a state other than these two would come back as kLinked.
        blockOf(object)->linked_ = value != 0 ? TextBlock::kLinked : TextBlock::kUnlinked;
        return 0;
    }

    // The new record joins the block's list before its own lines are read, and is then pushed so
    // that those lines go to it. Characters, runs and fonts therefore keep the order they have in
    // the file. An unknown class name fails the read.
    static int readBegin(CommandIO* io, CommandEnabler* object) {
        char className[64];
        if (io->readToken(className, sizeof className) != 0) return -1;
        TextBlock* block = blockOf(object);
        CommandEnabler* record = nullptr;
        if (std::strcmp(className, "TextChar") == 0)
            record = block->appendChar(nullptr);
        else if (std::strcmp(className, "TextAttr") == 0)
            record = block->appendAttribute(nullptr);
        else if (std::strcmp(className, "Font") == 0)
            record = block->appendFont(nullptr);
        else
            return -1;
        io->pushObject(record);
        return 0;
    }

    // Completes a block read from a file: checks what it read and gives an editor block read without text a copy
    // of this block's.
    static void finish(CommandEnabler* object) {
        TextBlock* block = blockOf(object);
        TextBlock* fresh = block->freshEditor_;
        // From here on the editor counts as an ordinary linked block, which a later link line
        // would no longer delete.
        block->freshEditor_ = nullptr;
        // A block read under a temporary name ("__...") is never saved; the editor block made for it is named
        // after it, so that it is left out with it rather than saved on its own, without its link.
        const char* name = block->name();
        if (fresh && fresh == block->editorBlock() && name[0] == '_' && name[1] == '_') {
            char editorName[300];
            // The name is cut to 230 characters and the suffix adds 19, so the text fits the
            // buffer. The cut keeps the leading underscores, which is what isWrittenWithTheScene
            // looks for.
            std::snprintf(editorName, sizeof editorName, "%.230s - Editor TextBlock", name);
            if (NameRef(&block->scene()->nameTable(), editorName).target() != nullptr)
                block->scene()->makeUniqueName(editorName);
            fresh->rename(editorName);
        }
        // The check comes before the copy below, so that the editor receives mended run indexes.
        block->checkReadRecords();
        TextBlock* editor = block->editorBlock();
        // The editor must also link back to this block; one that belongs to another block is left
        // empty, and one with text of its own is not overwritten.
        if (editor && editor->charCount() == 0 && block->charCount() > 0 && editor->objectBlock() == block)
            editor->copyWithFonts(*block);
    }

    // A keyword must be spelled here exactly as writeBody writes it, or a saved block cannot be
    // read back. The "end" entry runs finish, so its checks see the complete block.
    static void fill(NameTable& table) {
        SceneMember::registerNameKeyword(table);
        CommandEnabler::registerKeywordIn(table, "OfficialName", readOfficialName);
        CommandEnabler::registerKeywordIn(table, "EditorTextBlock", readEditorLink);
        CommandEnabler::registerKeywordIn(table, "ObjectTextBlock", readObjectLink);
        CommandEnabler::registerKeywordIn(table, "UniCode", readFlag<&TextBlock::uniCode_>);
        CommandEnabler::registerKeywordIn(table, "MaxWidth", readMaxWidth);
        CommandEnabler::registerKeywordIn(table, "LockTopBaseline", readLockTopBaseline);
        CommandEnabler::registerKeywordIn(table, "TopBaseline", readTopBaseline);
        CommandEnabler::registerKeywordIn(table, "CenterTextBlock", readFlag<&TextBlock::centred_>);
        CommandEnabler::registerKeywordIn(table, "LineCharStart", readLineStart);
        CommandEnabler::registerKeywordIn(table, "FirstCharOffset", readTriple<&TextBlock::firstCharOffset_>);
        CommandEnabler::registerKeywordIn(table, "LastCenterOffset", readTriple<&TextBlock::lastCenterOffset_>);
        CommandEnabler::registerKeywordIn(table, "CreateWhitespaces", readFlag<&TextBlock::createWhitespaces_>);
        CommandEnabler::registerKeywordIn(table, "Origin", readTriple<&TextBlock::origin_>);
        CommandEnabler::registerKeywordIn(table, "HasVariables", readFlag<&TextBlock::hasVariables_>);
        CommandEnabler::registerKeywordIn(table, "IsLinked", readIsLinked);
        CommandEnabler::registerKeywordIn(table, "begin", readBegin);
        CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finish>);
    }
};

void TextBlock::checkReadRecords() {
    int mended = 0;
    // With characters but no runs, one run is added first, so that index 0 is valid for the repair
    // below.
    if (attrs_.isEmpty() && !chars_.isEmpty()) appendAttribute(nullptr);
    for (TextChar* character : chars_) {
        if (character->attrIndex < 0 || character->attrIndex >= attrs_.count()) {
            character->attrIndex = 0;
            ++mended;
        }
    }
    int lines = lines_.count();
    // Goes backwards so that a removal does not shift entries still to be checked. A start equal
    // to the character count is kept, as an empty last line has one: with five characters, starts
    // 0, 3 and 5 stay and 9 goes.
    for (int i = lines_.count() - 1; i >= 0; --i)
        if (lines_[i].firstChar < 0 || lines_[i].firstChar > chars_.count()) lines_.removeAt(i, 1);
    if (mended > 0)
        noteReadProblem("Text block <<%s>>: %d characters named no attribute run and now use the first.", name(),
                        mended);
    if (lines != lines_.count())
        noteReadProblem("Text block <<%s>>: %d line starts outside the text were left out.", name(),
                        lines - lines_.count());
}

namespace {

// Members whose names begin with two underscores are temporary: the scene writes none of them, so a link to one
// would name a block that the file does not hold.
bool isWrittenWithTheScene(TextBlock* block) {
    // An empty name is handled too: the second character is read only when the first is an
    // underscore.
    const char* name = block->name();
    return !(name[0] == '_' && name[1] == '_');
}

} // namespace

void TextBlock::noteReadProblem(const char* format, ...) {
    char text[lastErrorTextSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    readNotes_.push_back(text);
    // The finished text goes through "%s", because a block name inside it may contain a percent
    // sign that must not be taken as a format.
    setLastErrorText("%s", text);
}

int TextBlock::writeBody(CommandIO* io) {
    int result = SceneMember::writeBody(io);
    if (result != 0) return result;
    // Each name is copied here before its quotes are escaped, which leaves the block's own string
    // unchanged. Names longer than 255 characters are cut.
    char text[256];
    std::snprintf(text, sizeof text, "%s", officialName_);
    io->writeFormattedLine("OfficialName \"%s\"\n", escapeQuotes(text, sizeof text));
    if (editorBlock() && isWrittenWithTheScene(editorBlock())) {
        std::snprintf(text, sizeof text, "%s", editorLinkName());
        io->writeFormattedLine("EditorTextBlock \"%s\"\n", escapeQuotes(text, sizeof text));
    }
    if (objectBlock() && isWrittenWithTheScene(objectBlock())) {
        std::snprintf(text, sizeof text, "%s", objectLinkName());
        io->writeFormattedLine("ObjectTextBlock \"%s\"\n", escapeQuotes(text, sizeof text));
    }
    io->writeFormattedLine("HasVariables %d\n", hasVariables_ ? 1 : 0);
    io->writeFormattedLine("IsLinked %d\n", linked_ == kUnlinked ? 0 : 1);
    io->writeFormattedLine("UniCode %d\n", uniCode_ ? 1 : 0);
    io->writeFormattedLine("MaxWidth %d\n", maxWidth_);
    io->writeFormattedLine("TopBaseline %f\n", topBaseline_);
    io->writeFormattedLine("CenterTextBlock %d\n", centred_ ? 1 : 0);
    io->writeFormattedLine("FirstCharOffset %f %f %f\n", firstCharOffset_[0], firstCharOffset_[1], firstCharOffset_[2]);
    io->writeFormattedLine("LastCenterOffset %f %f %f\n", lastCenterOffset_[0], lastCenterOffset_[1],
                           lastCenterOffset_[2]);
    io->writeFormattedLine("CreateWhitespaces %d\n", createWhitespaces_ ? 1 : 0);
    io->writeFormattedLine("Origin %f %f %f\n", origin_[0], origin_[1], origin_[2]);
    for (const TextLine& line : lines_) io->writeFormattedLine("LineCharStart %d\n", line.firstChar);
    // Runs, characters and fonts are written in list order, because a character names its run by
    // position. The first record that fails ends the writing, and its result is returned.
    for (TextAttr* attribute : attrs_)
        if ((result = attribute->writeBlock(io)) != 0) return result;
    for (TextChar* character : chars_)
        if ((result = character->writeBlock(io)) != 0) return result;
    for (orvalis::Font* font : fonts_)
        if ((result = font->writeBlock(io)) != 0) return result;
    return 0;
}

NameTable* TextBlock::keywordTable() {
    // Built on the first call and then shared by all text blocks.
    static KeywordTable keywords(TextBlockReading::fill, kKeywordTableBuckets);
    return keywords.table();
}
