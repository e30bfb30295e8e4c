// The noting typed reads shared by the animation records' keyword handlers.
#include "animation/ValueReads.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/CommandIO.h"

// Reads typed values from a command stream into temporaries and stores them only once they have
// proved usable, so a bad number leaves the caller's value alone. Failures are noted under the
// keyword and answered with false. Names differ: the field is emptied on failure, and an overlong
// token is told apart from one that could not be read.
bool readRealOrNote(CommandIO* io, const char* keyword, double* value) {
    return readRealsOrNote(io, keyword, value, 1);
}

bool readRealsOrNote(CommandIO* io, const char* keyword, double* values, int n) {
    constexpr int kMost = 16;
    double read[kMost];
    if (n > kMost) n = kMost;
    bool ok = true;
    // Every number of the line is consumed even after a bad one, so the next keyword starts where it should.
    for (int i = 0; i < n; ++i)
        if (io->readDouble(&read[i]) != 0) ok = false;
    if (!ok) {
        io->noteUnreadValue(keyword);
        return false;
    }
    std::memcpy(values, read, sizeof(double) * static_cast<size_t>(n));
    return true;
}

bool readSingleOrNote(CommandIO* io, const char* keyword, double* value) {
    double read = 0.0;
    // The comparison is negated so that NaN is refused along with values beyond the float range.
    if (io->readDouble(&read) != 0 || !(std::fabs(read) <= std::numeric_limits<float>::max())) {
        io->noteUnreadValue(keyword);
        return false;
    }
    *value = static_cast<double>(static_cast<float>(read));
    return true;
}

bool readSwitchOrNote(CommandIO* io, const char* keyword, int* value) {
    int read = 0;
    if (io->readSwitch(&read) != 0) {
        io->noteUnreadValue(keyword);
        return false;
    }
    *value = read;
    return true;
}

NameRead readNameField(CommandIO* io, const char* keyword, char (&field)[kNameFieldSize]) {
    char token[4096];
    if (io->readToken(token, sizeof token) != 0) {
        // Both failure results leave an empty name, never the field's earlier content.
        field[0] = 0;
        if (io->tokenFault() != CommandIO::TokenFault::TooLong) return NameRead::Failed;
        io->noteUnreadValue(keyword);
        return NameRead::Skipped;
    }
    const size_t length = std::strlen(token);
    if (length >= sizeof field) {
        io->noteRecovery("Warning: name of command <<%s>> cut to %d characters at byte %d.", keyword,
                         kNameFieldSize - 1, io->bytePosition());
        // Cutting the token first makes the copy below fit: a 300-character name keeps 255
        // characters and the terminator.
        token[kNameFieldSize - 1] = 0;
    }
    std::memcpy(field, token, std::strlen(token) + 1);
    return NameRead::Read;
}

bool truncateToInt(double value, int* out) {
    // The bounds are exclusive and one beyond the int range because truncation comes afterwards:
    // -2147483648.9 still gives -2147483648. NaN fails both comparisons.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return false;
    *out = static_cast<int>(value);
    return true;
}
