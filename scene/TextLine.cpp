/*
 * Expands the arguments directly into the stream's own buffer, cutting text that exceeds its size.
 */
#include "scene/TextLine.h"

#include "foundation/CommandIO.h"

#include <cstdarg>
#include <cstdio>

void writeTextLine(CommandIO* io, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(io->lineBuffer(), CommandIO::kLineBufferSize, format, args);
  va_end(args);
  io->writeLine();
}
