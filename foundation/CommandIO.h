#pragma once

#include "foundation/DynArray.h"

class CommandEnabler;

// The token stream of the keyword text format: typed reads over one token rule, the stack of objects being
// read or written, keyword dispatch to the object on top, and indented line writing. The stream kinds
// (files, memory blocks, compiled-in texts, standard streams) supply the raw input and output.
//
// Codes: 0 success, -1 failure (a malformed input such as an unterminated quoted string, or a token longer than
// the caller's buffer, included), -3 end of input. A failed typed read stores 0 in the value it could not read and in the values of the same read after
// it, never leaving them uninitialised; values read before the failure stay.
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
    // end of its body, -1 on an error, including input that ends while one of its nested blocks is open.
    int readObject(CommandEnabler* object);

    char* lineBuffer() { return line_; }
    // The terminating NUL of the line buffer, for writers that append to a line.
    char* lineEnd();
    // Formats into the line buffer (cut to fit) and writes it as one line; the format carries its own "\n".
    int writeFormattedLine(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool createMissingReferences() const { return createMissingReferences_; }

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

    DynArray<CommandEnabler*> stack_;
    bool createMissingReferences_;
    TokenFault tokenFault_ = TokenFault::None;
    char* line_;
};
