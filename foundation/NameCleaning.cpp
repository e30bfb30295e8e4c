// NameCleaning: small edits of names and texts.
#include "foundation/NameCleaning.h"

#include <cstring>
#include <initializer_list>

// Edits nul-terminated text in place, byte by byte, in the caller's buffer; both editing functions
// return at once on null.
int sanitizeObjectName(char* name) {
    if (!name) return 0;
    for (unsigned char* p = reinterpret_cast<unsigned char*>(name); *p; ++p) {
        const bool reserved = std::strchr("\"*/:<>?\\|", *p) != nullptr;
        // Later dots stay: ".a.b:c" becomes "_a.b_c".
        if (reserved || *p < 32 || *p >= 128 || (*p == '.' && p == reinterpret_cast<unsigned char*>(name))) *p = '_';
    }
    // Compared after the replacements, as whole names and by exact case, so "defaultMtl2" is kept.
    for (const char* taken : {"defaultMtl", "defaultObjXStyle", "defaultProfileI"})
        if (std::strcmp(name, taken) == 0) std::strcpy(name, "Pick_A_Different_Name");
    return 0;
}

bool isLineBreakChar(int byte) {
    return byte == 7 || byte == 10 || byte == 13;
}

void replaceSpacesWithUnderscores(char* text) {
    if (!text) return;
    for (char* p = text; *p; ++p)
        if (*p == ' ') *p = '_';
}
