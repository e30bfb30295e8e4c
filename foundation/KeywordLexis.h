#pragma once

#include <cstring>

// The lexical pieces that every keyword stream kind shares, so that each reads the same text to the same tokens.

inline bool isKeywordSeparator(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What a run of backslashes followed by a double quote inside a quoted string stands for. Writers put a
// backslash before every quote of a text, so n backslashes and a quote are n - 1 backslashes of the text and a
// quote. A text that ends in k backslashes is written with 2k of them before its closing quote, which then
// stands before a separator or the end of the input: an even run in that place closes the string. (Writers
// never leave an even run before an inner quote that a separator follows; see CommandEnabler::escapeQuotes.)
struct QuotedBackslashes {
    int kept;    // backslashes that belong to the text
    bool closes; // whether the quote ends the string (otherwise it belongs to the text)
};

// `after` is the byte behind the quote, or -1 at the end of the input.
inline QuotedBackslashes quotedBackslashes(int run, int after) {
    if (run >= 2 && run % 2 == 0 && (after < 0 || isKeywordSeparator(after))) return {run / 2, true};
    return {run - 1, false};
}

// Gathers one token into a caller's buffer. A token that does not fit is no token: the buffer is left empty
// and the read reports the failure, instead of handing a cut text on as another value. Without a buffer the
// token is skipped.
class TokenSink {
public:
    TokenSink(char* buffer, int size) : out_(buffer && size > 0 ? buffer : nullptr), room_(out_ ? size - 1 : 0) {
        if (out_) out_[0] = 0;
    }

    void append(const char* bytes, int n) {
        if (char* at = take(n)) std::memcpy(at, bytes, static_cast<size_t>(n));
    }

    void appendRepeated(char c, int n) {
        if (char* at = take(n)) std::memset(at, c, static_cast<size_t>(n));
    }

    // Terminates the token; false when it did not fit (the buffer is then empty).
    bool finish() {
        if (!out_) return true;
        out_[overflow_ ? 0 : length_] = 0;
        return !overflow_;
    }

private:
    // Where the next n bytes go, or null when they are not kept (no buffer, or the token does not fit).
    char* take(int n) {
        if (!out_ || overflow_) return nullptr;
        if (n > room_ - length_) {
            overflow_ = true;
            return nullptr;
        }
        length_ += n;
        return out_ + length_ - n;
    }

    char* out_;
    int room_;
    int length_ = 0;
    bool overflow_ = false;
};
