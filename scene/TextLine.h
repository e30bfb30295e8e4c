#pragma once

class CommandIO;

// Formats one keyword line into the stream's line buffer and writes it (indented by the stream).
void writeTextLine(CommandIO* io, const char* format, ...) __attribute__((format(printf, 2, 3)));
