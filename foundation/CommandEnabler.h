#pragma once

class CommandIO;
class NameTable;
class CommandEnabler;

// A keyword handler reads the values that follow its keyword from the stream and stores them in the object;
// 0 on success, -1 on an error (other codes pass through dispatch unchanged).
using CommandHandler = int (*)(CommandIO* io, CommandEnabler* object);

// Base of every persistent object of the keyword text format. Each class owns one static keyword table (see
// KeywordTable), writes its own body as keyword lines and is read back by dispatching each keyword to its
// handler.
class CommandEnabler {
public:
    // Fills a class's keyword table through registerKeywordIn.
    using KeywordFill = void (*)(NameTable& table);

    // The keyword table of one class, made and filled when it is constructed. A class holds one as a
    // function-local static, so that its table is filled exactly once, also when threads race for it:
    //
    //     NameTable* Group::keywordTable() {
    //         static KeywordTable keywords(fillGroupKeywords);
    //         return keywords.table();
    //     }
    class KeywordTable {
    public:
        explicit KeywordTable(KeywordFill fill, int buckets = 4093);
        ~KeywordTable();
        KeywordTable(const KeywordTable&) = delete;
        KeywordTable& operator=(const KeywordTable&) = delete;

        NameTable* table() const { return table_; }

    private:
        NameTable* table_;
    };

    virtual ~CommandEnabler() = default;

    // Writes the object's keyword lines through io; 0 on success, otherwise an error code of the class.
    virtual int writeBody(CommandIO* io) = 0;
    // The class's static table of keyword -> handler.
    virtual NameTable* keywordTable() = 0;
    // The name written after "begin" and "end" and quoted in messages.
    virtual const char* className() const = 0;
    // Whether a value that cannot be read breaks the object itself, so that the read must fail. Settings keep
    // their defaults and the read goes on; classes whose keywords carry data that later records index (mesh
    // vertices, curve points) answer true.
    virtual bool badValuesBreakStructure() const { return false; }

    // Enters a keyword into a class's keyword table, replacing the handler of a keyword entered before.
    static void registerKeywordIn(NameTable& table, const char* keyword, CommandHandler handler);

    // Reads one keyword (skipping up to 99 tokens that are none) and runs its handler; see the format's rules
    // for the codes and the last-error texts.
    int dispatchCommand(CommandIO* io);

    // "begin <class>", the body one level deeper, "end <class>"; answers writeBody's result.
    int writeBlock(CommandIO* io);
    // The same with "begin <class> <index>": the layers of a channel and the shaders of a layer are numbered.
    int writeBlockWithIndex(CommandIO* io, int index);

    // The standard "end" handler: reads the class name and pops the object when it is its own, else -1.
    static int handleEnd(CommandIO* io, CommandEnabler* object);
    // The "end" handler of a class that completes its object after reading it: as handleEnd, running the
    // finishing step on the object once the class name matched, before the object is popped.
    template <void (*Finish)(CommandEnabler* object)>
    static int handleEndAndFinish(CommandIO* io, CommandEnabler* object) {
        return endBlock(io, object, Finish);
    }

    // Puts a backslash before every double quote and doubles the backslashes that end the text, in place, so
    // that the text reads back between quotes; cuts the result at min(longest, size - 1) characters but never
    // between a backslash and its quote. The buffer holds `size` bytes. (The one text that cannot read back
    // exactly: an odd run of backslashes, a quote and a separator, which is written with one backslash more.)
    // Names keep the 255 characters their readers take; paths pass a longer limit.
    static constexpr int kLongestName = 255;
    static char* escapeQuotes(char* text, int size = 256, int longest = kLongestName);

private:
    static int endBlock(CommandIO* io, CommandEnabler* object, void (*finish)(CommandEnabler* object));
};
