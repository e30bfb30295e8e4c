// Mnemonic: the letter a text's '&' marks for the keyboard.
#include "platform/win/Mnemonic.h"

#include <cctype>

namespace kinemora::win {

char mnemonicLetter(const char* text) {
    if (text == nullptr) return 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != '&') continue;
        ++c;
        if (*c == '\0') return 0;
        if (*c != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    return 0;
}

} // namespace kinemora::win
