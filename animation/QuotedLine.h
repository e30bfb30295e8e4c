#pragma once

class CommandIO;

// The line `keyword "text"`: the text with its quotes escaped and cut to 255 characters, so that it reads back as
// one string token.
int writeQuotedLine(CommandIO* io, const char* keyword, const char* text);
