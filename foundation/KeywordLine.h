#pragma once

// The token rule of the line-based keyword streams (memory blocks, compiled-in texts, standard streams), over
// one NUL-terminated line: separators are blank, tab, carriage return and line feed; '#' at the start of a token
// comments out the rest of the line; '"' at the start of a token opens a quoted string that ends at the next
// '"' of the line (with `backslashEscapes`, \" inside it is a quote and does not end it); any other character
// starts a word that runs to the next separator, which is consumed.
enum class LineScan { Token, EndOfLine, UnterminatedQuote };

// Scans the next token from `cursor` into buffer (cut to size - 1 characters, always terminated) and moves the
// cursor behind it. An unterminated quoted string leaves the rest of the line in the buffer.
LineScan scanLineToken(const char*& cursor, bool backslashEscapes, char* buffer, int size);
