#pragma once

#include "foundation/DynArray.h"

#include <string>
#include <vector>

class CommandEnabler;

// The token stream of the keyword text format: typed reads over one token rule, the stack of objects being
// read or written, keyword dispatch to the object on top, and indented line writing. The stream kinds
// (files, memory blocks, compiled-in texts, standard streams) supply the raw input and output.
//
// Codes: 0 success, -1 failure (a malformed input such as an unterminated quoted string, or a token longer than
// the caller's buffer, included), -3 end of input. A failed typed read stores 0 in the value it could not read and in the values of the same read after
// it, never leaving them uninitialised; values read before the failure stay.
//
// A token that is there but is no number of the kind asked for (a word, or a real that is not finite: no
// setting of the format has a meaning for "nan" or "inf") fails its typed read and marks a value fault; a
// "begin" or "end" in its place is a cut line and fails the read. A
// keyword whose handler fails on a value fault is damage to that value only: dispatch counts it, the value
// keeps what it had, and the read goes on; readObject reports the count once the object is read.
class CommandIO {
public:
    static constexpr int lineBufferSize = 50000;
    static constexpr int tokenSize = 256;

    CommandIO(CommandEnabler* root, bool createMissingReferences);
    virtual ~CommandIO();
    CommandIO(const CommandIO&) = delete;
    CommandIO& operator=(const CommandIO&) = delete;

    // Writes the line buffer as one output line, indented by one space per stack entry.
    virtual int writeLine() = 0;
    virtual int writeBytes(const void* bytes, int n) = 0;
    // Two lower-case hexadecimal digits per byte into the line buffer (cut to fit it).
    virtual int formatHex(const void* bytes, int n);
    virtual int writeMessageLine();
    virtual int hasInput();
    virtual int bytePosition() = 0;
    // The line of the input the reading stands in, counted from 1; 0 where the stream kind does not count lines.
    virtual int linePosition() { return 0; }
    virtual int readDouble(double* value);
    virtual int readDoubles6(double* values);
    virtual int readMatrix(double* values);
    virtual int readVector3(double* values);
    virtual int readVector2(double* values);
    // Three floats, and a fourth when count is 4.
    virtual int readFloats(float* values, int count);
    // "on" 1, "off" 0, anything else as an integer.
    virtual int readSwitch(int* value);
    virtual int readUnsigned(unsigned* value);
    virtual int readUnsignedLong(unsigned long* value);
    // The next token, always NUL-terminated (empty at the end of the input). A token of more than size - 1
    // characters is consumed and answers -1 with an empty buffer: a cut text is never handed on as a value.
    virtual int readToken(char* buffer, int size) = 0;
    virtual int readBytes(void* bytes, int n) = 0;

    void pushObject(CommandEnabler* object);
    void popObject();
    CommandEnabler* topObject() const;
    int depth() const { return stack_.count(); }
    // Dispatches the next keyword to the object on top of the stack.
    int processNextCommand();

    // The standard loader loop: pushes the object and dispatches until its "end" pops it, the input ends or
    // an error occurs; the stack is then back at its depth before the call. 0 when the object was read to the
    // end of its body, -1 on an error, including input that ends while one of its nested blocks is open. A read
    // that reached the end despite unreadable values answers 0 with the damage warning in the last-error text.
    int readObject(CommandEnabler* object);

    char* lineBuffer() { return line_; }
    // The terminating NUL of the line buffer, for writers that append to a line.
    char* lineEnd();
    // Formats into the line buffer (cut to fit) and writes it as one line; the format carries its own "\n".
    int writeFormattedLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool createMissingReferences() const { return createMissingReferences_; }

    // Recovery warnings: values a reader could not take and passed over, so that the read went on. Each note is
    // also the last-error text until the next command. Only the first kMaxRecoveryNotes are kept; the count
    // goes on.
    static constexpr int kMaxRecoveryNotes = 100;
    void noteRecovery(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The standard note of a keyword whose value could not be read for the object on top of the stack.
    void noteUnreadValue(const char* keyword);
    int recoveryCount() const { return recoveryCount_; }
    const std::vector<std::string>& recoveryNotes() const { return recoveryNotes_; }
    // The values that could not be read since the stream was made: how many, and where the first one was.
    struct ValueDamage {
        int count = 0;
        int firstByte = -1;
        int firstLine = 0; // 0 when the stream does not count lines
        char keyword[64] = "";
        char className[64] = "";
    };
    const ValueDamage& valueDamage() const { return damage_; }
    // Whether a typed read failed on a token that was there since the last clearValueFault.
    bool valueFault() const { return valueFault_; }
    void clearValueFault() { valueFault_ = false; }
    // Marks a value fault for a token a handler read itself and could not take (an unknown choice text); a
    // "begin" or "end" in its place is a cut line instead.
    void noteUnreadableValue(const char* token) { acceptValue(token, false); }
    // Counts one keyword whose value could not be read, remembering the first and the line it stood on.
    void noteValueDamage(const char* keyword, const char* className, int line);
    // After a read that ran out of input: true, with the last-error text saying so, when a block above
    // baseDepth was never closed (the file was cut short).
    bool endedInsideBlock(int baseDepth) const;
    // The warning for the damage counted so far into the last-error text; false (and nothing set) without any.
    bool reportValueDamage() const;

    // Why the last token read answered -1.
    enum class TokenFault { None, UnterminatedQuote, TooLong };
    TokenFault tokenFault() const { return tokenFault_; }

protected:
    void setTokenFault(TokenFault fault) { tokenFault_ = fault; }

    // The indentation of one line: one space per stack entry.
    int indentation() const { return stack_.count(); }

private:
    // n doubles in a row, stopping at the first failure; values already stored stay.
    int readDoubles(double* values, int n);

    // A typed read's token converted (or not) into a value the format can hold; false marks a value fault,
    // unless the token opens or closes a block.
    bool acceptValue(const char* token, bool converted);

    DynArray<CommandEnabler*> stack_;
    ValueDamage damage_;
    bool valueFault_ = false;
    bool createMissingReferences_;
    TokenFault tokenFault_ = TokenFault::None;
    char* line_;
    int recoveryCount_ = 0;
    std::vector<std::string> recoveryNotes_;
};
