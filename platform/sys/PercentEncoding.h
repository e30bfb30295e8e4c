#pragma once

#include <string>
#include <string_view>

// Percent-encodes every byte but the unreserved characters of an address (letters, digits, "-._~") and those
// named in alsoPlain (a path keeps its "/"), so that the text cannot change the address or record it goes into.
std::string percentEncoded(std::string_view text, std::string_view alsoPlain = {});
