// Asking for member names that are legal file names and not in use.
#include "document/NameValidation.h"

#include "document/SwatchFiles.h"
#include "foundation/NameCleaning.h"
#include "scene/SceneX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovInputDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kNamePromptTemplate = 1083;
constexpr int kPromptControl = 1004;
constexpr int kEditControl = 1003;

constexpr int kMaxSuggestionCounter = 100000;

constexpr const char* kIllegalNameMessage =
    "\r'%s' contains illegal characters.\r(\\ / : * ? \" < > |)\r\rPlease type a new name.\r\rSuggestion: %s";
constexpr const char* kTakenNameMessage = "\r'%s' already exists.\r\rPlease type a new name.\r\rSuggestion: %s";

// Copies at most kNameBufferSize - 1 bytes of the name.
void copyName(char* to, const char* from) {
    const size_t length = std::min(std::strlen(from), static_cast<size_t>(kNameBufferSize - 1));
    std::memmove(to, from, length);
    to[length] = '\0';
}

bool isTaken(SceneX* scene, const char* name, int swatchKind) {
    if (swatchFileExists(swatchKind, name)) return true;
    return scene != nullptr && scene->findMember(name) != nullptr;
}

// A free variant of the name ("Gold.1"), free of the kind's swatch files as well, so that a user who takes the
// suggestion is not asked again.
void suggestFreeName(SceneX* scene, const char* name, int swatchKind, char* suggestion) {
    copyName(suggestion, name);
    if (scene == nullptr) return;
    scene->makeUniqueName(suggestion);
    const char* dot = std::strrchr(suggestion, '.');
    if (dot == nullptr) return;
    char base[kNameBufferSize];
    copyName(base, suggestion);
    base[dot - suggestion + 1] = '\0';
    // The unique name keeps its base short enough for any counter.
    char candidate[kNameBufferSize + 16];
    for (int counter = 2; isTaken(scene, suggestion, swatchKind) && counter < kMaxSuggestionCounter; ++counter) {
        std::snprintf(candidate, sizeof candidate, "%s%d", base, counter);
        copyName(suggestion, candidate);
    }
}

// Explains why the name cannot be taken, then asks for another prefilled with the suggestion; the name becomes
// the answer, or the suggestion when the user gives none.
void askAgain(const char* format, char* name, const char* suggestion) {
    char message[3 * kNameBufferSize];
    std::snprintf(message, sizeof message, format, name, suggestion);
    ovMessageBox(message, nullptr);
    char answer[kNameBufferSize];
    copyName(answer, suggestion);
    promptForName("New Name:", answer);
    copyName(name, answer);
}

} // namespace

bool promptForName(const char* prompt, char* text) {
    ovInputDialog dialog(kNamePromptTemplate, nullptr, prompt, kPromptControl, kEditControl, text, "");
    char answer[ovInputDialog::kTextSize] = {};
    if (dialog.askText(answer) != 0 || answer[0] == '\0') return false;
    copyName(text, answer);
    return true;
}

bool validateNewName(SceneX* scene, char* name, int swatchKind) {
    char entry[kNameBufferSize];
    copyName(entry, name);
    char cleaned[kNameBufferSize];
    for (;;) {
        copyName(cleaned, name);
        sanitizeObjectName(cleaned);
        if (std::strcmp(cleaned, name) != 0) {
            askAgain(kIllegalNameMessage, name, cleaned);
            if (std::strcmp(name, entry) == 0) return false;
            continue;
        }
        if (!isTaken(scene, cleaned, swatchKind)) break;
        char suggestion[kNameBufferSize];
        suggestFreeName(scene, cleaned, swatchKind, suggestion);
        askAgain(kTakenNameMessage, name, suggestion);
        if (std::strcmp(name, entry) == 0) return false;
    }
    copyName(name, cleaned);
    return true;
}

std::string illegalNameMessage(const char* name) {
    char cleaned[kNameBufferSize];
    copyName(cleaned, name);
    sanitizeObjectName(cleaned);
    char message[3 * kNameBufferSize];
    std::snprintf(message, sizeof message, kIllegalNameMessage, name, cleaned);
    return message;
}
