#pragma once

class CommandIO;
class NameTable;
class CommandEnabler;

// A keyword handler reads the values that follow its keyword from the stream and stores them in the object;
// 0 on success, -1 on an error (other codes pass through dispatch unchanged).
using CommandHandler = int (*)(CommandIO* io, CommandEnabler* object);

// Base of every persistent object of the keyword text format. Each class owns one static keyword table that
// its constructors fill through registerKeyword, writes its own body as keyword lines and is read back by
// dispatching each keyword to its handler.
class CommandEnabler {
public:
    virtual ~CommandEnabler() = default;

    // Writes the object's keyword lines through io; 0 on success, otherwise an error code of the class.
    virtual int writeBody(CommandIO* io) = 0;
    // The class's static table of keyword -> handler.
    virtual NameTable* keywordTable() = 0;
    // The name written after "begin" and "end" and quoted in messages.
    virtual const char* className() const = 0;

    int registerKeyword(const char* keyword, CommandHandler handler);

    // Reads one keyword (skipping up to 99 tokens that are none) and runs its handler; see the format's rules
    // for the codes and the last-error texts.
    int dispatchCommand(CommandIO* io);

    // "begin <class>", the body one level deeper, "end <class>"; answers writeBody's result.
    int writeBlock(CommandIO* io);

    // The standard "end" handler: reads the class name and pops the object when it is its own, else -1.
    static int handleEnd(CommandIO* io, CommandEnabler* object);

    // Puts a backslash before every double quote and doubles the backslashes that end the text, in place, so
    // that the text reads back between quotes; cuts the result at min(255, size - 1) characters but never
    // between a backslash and its quote. The buffer holds `size` bytes. (The one text that cannot read back
    // exactly: an odd run of backslashes, a quote and a separator, which is written with one backslash more.)
    static char* escapeQuotes(char* text, int size = 256);
};
