// percentEncoded: the address form of a text, for trash records and query values.
#include "platform/sys/PercentEncoding.h"

std::string percentEncoded(std::string_view text, std::string_view alsoPlain) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Taking the bytes as unsigned keeps both hex indexes within 0 to 15 for bytes above 127: "é"
    // in UTF-8 becomes "%C3%A9". A "%" is encoded too unless alsoPlain names it, so encoding "%20"
    // again gives "%2520".
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~' || alsoPlain.find(static_cast<char>(c)) != alsoPlain.npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
