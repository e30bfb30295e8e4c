// AFileIO: the keyword stream over files.
#include "foundation/AFileIO.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "foundation/AFile.h"
#include "foundation/OutOfMemory.h"

namespace {

// The copy lets AFile hold a path pointer that outlives the caller's text, since AFile keeps only
// the pointer.
char* copyText(const char* text) {
    const size_t n = std::strlen(text);
    char* copy = new (std::nothrow) char[n + 1];
    if (!copy) throwOutOfMemory();
    std::memcpy(copy, text, n + 1);
    return copy;
}

void freeText(char*& text) {
    delete[] text;
    text = nullptr;
}

} // namespace

// The three pointers start equal, so the block counts as empty and the first `ensure` goes to the
// input.
AFileIO::AFileIO(CommandEnabler* root, bool createMissingReferences)
    : CommandIO(root, createMissingReferences), block_(new (std::nothrow) char[blockSize]) {
    if (!block_) throwOutOfMemory();
    position_ = blockEnd_ = block_;
    forgetCountedLines();
}

// Whatever `closeOutput` answers is lost here, so a writer that must know whether the save
// succeeded calls it before the stream goes away.
AFileIO::~AFileIO() {
    detachInput();
    // A stream destroyed by an exception (memory ran out while writing) never replaces the target.
    if (std::uncaught_exceptions() > 0)
        discardOutput();
    else
        closeOutput();
    if (!messageNotOwned_) delete message_;
    freeText(messagePath_);
    delete[] block_;
}

// The AFile goes before `inputPath_`, because it still points at that text. `bytePosition_` is
// left alone, so the offset reached can still be asked for after the input has ended and detached
// itself.
void AFileIO::detachInput() {
    if (input_ && !inputNotOwned_) delete input_;
    input_ = nullptr;
    inputNotOwned_ = false;
    inputEnded_ = false;
    position_ = blockEnd_ = block_;
    linesBefore_ = 0;
    forgetCountedLines();
    freeText(inputPath_);
}

int AFileIO::openInput(const char* path) {
    detachInput();
    bytePosition_ = -1;
    if (!path) return -1;
    inputPath_ = copyText(path);
    input_ = new AFile(inputPath_);
    if (input_->openRead() != 0) {
        detachInput();
        return -1;
    }
    return 0;
}

int AFileIO::setInput(AFile* file) {
    detachInput();
    bytePosition_ = -1;
    if (!file) return -1;
    input_ = file;
    inputNotOwned_ = true;
    return 0;
}

// A previous output is finished first, which moves it to its own target. The AFile writes to the
// temporary path held by `replacement_`, so the target stays as it is until `closeOutput` commits.
int AFileIO::openOutput(const char* path) {
    closeOutput();
    if (!path) return -1;
    if (replacement_.begin(path) != 0) return -1;
    output_ = new AFile(replacement_.temporaryPath());
    if (output_->openWrite(0, 0, 512000) != 0) {
        discardOutput();
        return -1;
    }
    return 0;
}

int AFileIO::setOutput(AFile* file) {
    closeOutput();
    if (!file) return -1;
    output_ = file;
    outputNotOwned_ = true;
    return 0;
}

int AFileIO::closeOutput() {
    if (!output_) return 0;
    // A caller's file is only let go: it is neither closed nor deleted, and just the failure flag
    // is passed on.
    if (outputNotOwned_) {
        const int result = output_->hasWriteError() ? -1 : 0;
        output_ = nullptr;
        outputNotOwned_ = false;
        return result;
    }
    // Closing comes before the commit because it flushes the last buffered bytes and reports any
    // earlier failed write. Only a clean close may put the temporary file in the target's place.
    const int closed = output_->close();
    delete output_;
    output_ = nullptr;
    if (closed != 0) {
        replacement_.abandon();
        return -1;
    }
    return replacement_.commit();
}

void AFileIO::discardOutput() {
    if (!output_) return;
    if (outputNotOwned_) {
        output_ = nullptr;
        outputNotOwned_ = false;
        return;
    }
    output_->close();
    delete output_;
    output_ = nullptr;
    replacement_.abandon();
}

// Unlike `openOutput`, this opens the path itself, so an existing message file is truncated at
// once and gets no protection from a failed run.
int AFileIO::openMessageOutput(const char* path) {
    if (!messageNotOwned_) delete message_;
    message_ = nullptr;
    messageNotOwned_ = false;
    freeText(messagePath_);
    if (!path) return -1;
    messagePath_ = copyText(path);
    message_ = new AFile(messagePath_);
    if (message_->openWrite(0, 0, 0) != 0) {
        delete message_;
        message_ = nullptr;
        freeText(messagePath_);
        return -1;
    }
    return 0;
}

int AFileIO::setMessageOutput(AFile* file) {
    if (!messageNotOwned_) delete message_;
    freeText(messagePath_);
    message_ = file;
    messageNotOwned_ = true;
    return file ? 0 : -1;
}

// Indentation goes out in pieces of at most `chunk` blanks, so any depth works without building a
// string. The `- 1` leaves out the array's NUL byte, and a depth of 0 or less writes no blanks.
void AFileIO::writeIndented(AFile* file, int depth, const char* text) {
    static const char spaces[] = "                                                                ";
    constexpr int chunk = sizeof spaces - 1;
    for (int left = depth; left > 0; left -= chunk) file->write(spaces, left < chunk ? left : chunk);
    file->write(text, static_cast<int>(std::strlen(text)));
}

// Adds no line end, so the text in the line buffer must bring its own. It answers 0 even if the
// write failed; the failure shows up in `closeOutput`.
int AFileIO::writeLine() {
    if (!output_) return -1;
    writeIndented(output_, indentation(), lineBuffer());
    return 0;
}

// Messages are optional: without a message file this does nothing and still answers 0. Here the
// line end is added.
int AFileIO::writeMessageLine() {
    if (!message_) return 0;
    writeIndented(message_, indentation(), lineBuffer());
    message_->write("\n", 1);
    return 0;
}

int AFileIO::writeBytes(const void* bytes, int n) {
    if (output_ && n > 0) output_->write(bytes, n);
    return 0;
}

// May move the block's bytes, so a pointer taken into the block before the call must not be used
// after it. The callers take `p` from `position_` afresh after each call. An answer below `need`
// means the input has no more bytes.
int AFileIO::ensure(int need) {
    int left = static_cast<int>(blockEnd_ - position_);
    if (left >= need || !input_ || inputEnded_) return left;
    // The line breaks of the bytes that leave the block are counted once, for the line numbers of messages.
    linesBefore_ += static_cast<int>(std::count(block_, position_, '\n'));
    if (left > 0 && position_ != block_) std::memmove(block_, position_, static_cast<size_t>(left));
    position_ = block_;
    blockEnd_ = block_ + left;
    forgetCountedLines();
    while (left < need) {
        // One byte of the block stays free for the 0 written at `blockEnd_` below.
        const int n = input_->read(blockEnd_, blockSize - 1 - left);
        if (n <= 0) {
            inputEnded_ = true;
            break;
        }
        blockEnd_ += n;
        left += n;
    }
    *blockEnd_ = 0;
    return left;
}

void AFileIO::skipComment() {
    // The comment runs to its line end, which it consumes.
    while (ensure(1) > 0) {
        const char* p = position_;
        while (p < blockEnd_ && *p != '\n' && *p != '\r') ++p;
        // Without a line end in the block, the comment goes on in the next one and the loop
        // refills. Of a CR LF pair only the CR is consumed; the LF is left to the loop in
        // `readToken`.
        const bool lineEnds = p < blockEnd_;
        consume(static_cast<int>(p - position_) + (lineEnds ? 1 : 0));
        if (lineEnds) return;
    }
}

void AFileIO::readWord(TokenSink& sink) {
    // A word runs to the next separator, which it consumes, or to the end of the input.
    while (ensure(1) > 0) {
        const char* p = position_;
        while (p < blockEnd_ && !isKeywordSeparator(static_cast<unsigned char>(*p))) ++p;
        const int length = static_cast<int>(p - position_);
        // A word cut by the block's end is handed over in parts: the sink gets this part,
        // everything is consumed, and the next `ensure` brings the rest.
        sink.append(position_, length);
        const bool separated = p < blockEnd_;
        consume(length + (separated ? 1 : 0));
        if (separated) return;
    }
}

int AFileIO::readQuoted(TokenSink& sink) {
    consume(1); // the opening quote
    for (;;) {
        if (ensure(1) == 0) return -1; // the file ended inside a quoted string: the input is cut short
        const char* p = position_;
        while (p < blockEnd_ && *p != '"' && *p != '\\') ++p;
        const int length = static_cast<int>(p - position_);
        sink.append(position_, length);
        consume(length);
        // `p` stands on the terminating 0 rather than on input, so more must be read before the
        // byte can be judged.
        if (p == blockEnd_) continue;
        if (*p == '"') {
            consume(1);
            return 0;
        }
        // Backslashes are counted first, across block boundaries if need be, because their meaning
        // depends on what follows the whole run.
        int run = 0;
        while (ensure(1) > 0 && *position_ == '\\') {
            ++run;
            consume(1);
        }
        // Two bytes are asked for, the quote and the one after it; with one, a quote at the
        // block's end would look like the end of the input. Backslashes not followed by a quote
        // are plain text: in `a\nb` the run is 1, the next byte is `n`, and the backslash is kept.
        if (ensure(2) == 0 || *position_ != '"') {
            sink.appendRepeated('\\', run);
            continue;
        }
        const int after = blockEnd_ - position_ >= 2 ? static_cast<unsigned char>(position_[1]) : -1;
        const QuotedBackslashes meaning = quotedBackslashes(run, after);
        sink.appendRepeated('\\', meaning.kept);
        consume(1);
        if (meaning.closes) return 0;
        sink.append("\"", 1);
    }
}

// Answers 0 for a token, -3 when the input ends before one starts, and -1 with a token fault set.
// A `#` opens a comment only where a token could start. A closing quote ends the token by itself,
// so `"a"b` gives two tokens.
int AFileIO::readToken(char* buffer, int size) {
    TokenSink sink(buffer, size);
    setTokenFault(TokenFault::None);
    for (;;) {
        if (ensure(1) == 0) {
            detachInput();
            return -3;
        }
        const unsigned char c = static_cast<unsigned char>(*position_);
        if (isKeywordSeparator(c)) {
            consume(1);
        } else if (c == '#') {
            skipComment();
        } else {
            break;
        }
    }
    if (*position_ == '"') {
        if (readQuoted(sink) != 0) {
            sink.finish();
            // Empties the buffer so that the cut string cannot be taken for a token.
            if (buffer && size > 0) buffer[0] = 0;
            setTokenFault(TokenFault::UnterminatedQuote);
            return -1;
        }
    } else {
        readWord(sink);
    }
    if (!sink.finish()) {
        setTokenFault(TokenFault::TooLong);
        return -1;
    }
    return 0;
}

// Starts at the first unconsumed byte, so directly after the separator that ended a word. Requests
// larger than the block are filled in several rounds. If the input ends early, the bytes already
// copied stay in the destination and the input is detached.
int AFileIO::readBytes(void* bytes, int n) {
    if (!input_) return -1;
    char* out = static_cast<char*>(bytes);
    while (n > 0) {
        const int available = ensure(1);
        if (available == 0) {
            detachInput();
            return -1;
        }
        const int take = available < n ? available : n;
        std::memcpy(out, position_, static_cast<size_t>(take));
        consume(take);
        out += take;
        n -= take;
    }
    return 0;
}

int AFileIO::hasInput() {
    return input_ != nullptr;
}

int AFileIO::bytePosition() {
    return bytePosition_;
}

// Lines count from 1: with 40 breaks gone from the block and 2 in its consumed part, the answer is
// 43.
int AFileIO::linePosition() {
    if (!input_) return 0;
    if (countedUpTo_ < block_ || countedUpTo_ > position_) forgetCountedLines();
    countedLines_ += static_cast<int>(std::count(countedUpTo_, static_cast<const char*>(position_), '\n'));
    countedUpTo_ = position_;
    return linesBefore_ + countedLines_ + 1;
}

int AFileIO::markBase() {
    if (!input_ || input_->markBase() != 0) return -1;
    bytePosition_ = 0;
    return 0;
}

// Puts the file's own position where the stream has got to, as the file itself has been read ahead
// by whole blocks. Line ends are skipped first, while the block is still there, so that `consume`
// includes them in the offset. Afterwards the block is dropped, and a second call straight away
// does nothing.
int AFileIO::syncInputPosition() {
    if (!input_ || bytePosition_ < 0) return 0;
    for (;;) {
        if (ensure(1) == 0) {
            detachInput();
            return -1;
        }
        if (*position_ != '\n' && *position_ != '\r') break;
        consume(1);
    }
    const int result = input_->seekFromBase(bytePosition_) == 0 ? 0 : -1;
    position_ = blockEnd_ = block_;
    forgetCountedLines();
    inputEnded_ = false;
    bytePosition_ = -1;
    return result;
}
