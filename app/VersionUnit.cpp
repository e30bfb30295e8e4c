// VersionUnit: the four integer keywords of the update service's answer.
#include "app/VersionUnit.h"

#include "foundation/CommandIO.h"

#include <charconv>
#include <cstring>

namespace {

// Reads one whole integer token into the field; -1 when the token is not one.
template <int32_t VersionUnit::*Field, unsigned Bit>
int readField(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) return -1;
    int32_t value = 0;
    const char* end = token + std::strlen(token);
    const auto [stop, error] = std::from_chars(token, end, value);
    if (error != std::errc() || stop != end || stop == token) return -1;
    static_cast<VersionUnit*>(object)->*Field = value;
    static_cast<VersionUnit*>(object)->fieldsRead |= Bit;
    return 0;
}

void fillVersionKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "ARC", &readField<&VersionUnit::arc, 1u>);
    CommandEnabler::registerKeywordIn(table, "CV", &readField<&VersionUnit::major, 2u>);
    CommandEnabler::registerKeywordIn(table, "CR", &readField<&VersionUnit::minor, 4u>);
    CommandEnabler::registerKeywordIn(table, "CF", &readField<&VersionUnit::build, 8u>);
}

} // namespace

NameTable* VersionUnit::keywordTable() {
    static KeywordTable keywords(fillVersionKeywords, 7);
    return keywords.table();
}
