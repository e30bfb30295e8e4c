#pragma once

// Keyword handlers that read one value and hand it to a setter of the object's class. A value that cannot be
// read makes the handler fail and leaves the object as it was.

#include "foundation/CommandEnabler.h"
#include "foundation/CommandIO.h"

#include <cstring>

namespace keywordsetters {

// One number; the setter's own answer (a refused value) does not fail the line.
template <class Class, auto Setter>
int readDouble(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return -1;
    (static_cast<Class*>(object)->*Setter)(value);
    return 0;
}

// A switch value: "on", "off" or an integer.
template <class Class, auto Setter>
int readSwitch(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) != 0) return -1;
    (static_cast<Class*>(object)->*Setter)(value);
    return 0;
}

// One token naming one of the values First..Last by its text (exact, case-sensitive); any other token fails.
template <class Class, auto Setter, const char* (*Text)(int), int First, int Last>
int readChoice(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) return -1;
    for (int value = First; value <= Last; ++value) {
        if (std::strcmp(token, Text(value)) == 0) {
            (static_cast<Class*>(object)->*Setter)(value);
            return 0;
        }
    }
    io->noteUnreadableValue(token);
    return -1;
}

} // namespace keywordsetters
