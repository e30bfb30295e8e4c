// Scene: the interface of a scene that model code calls.
#include "scene/Scene.h"

#include "scene/SceneMember.h"

#include <cctype>
#include <cstring>

namespace {

// Lower-cases the first length characters of text (at most 255) into folded, which it answers as a view.
std::string_view foldedCase(const char* text, int length, char (&folded)[256]) {
    const int kept = length < 255 ? length : 255;
    for (int i = 0; i < kept; ++i) folded[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return std::string_view(folded, static_cast<size_t>(kept));
}

// Writes counter in decimal followed by a nul; a name is asked for often enough that a format call per
// candidate showed in a long title's rebuild.
void writeDecimal(unsigned counter, char* out) {
    char reversed[10];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + counter % 10);
        counter /= 10;
    } while (counter != 0);
    while (count > 0) *out++ = reversed[--count];
    *out = '\0';
}

} // namespace

bool Scene::isTaken(Scene* scene, const char* candidate) {
    return scene->nameTable().contains(candidate, false, true) != 0;
}

void Scene::makeUniqueName(char* text) {
    makeUniqueName(nullptr, text);
}

void Scene::forgetFreedCounters() {
    std::vector<std::string> freed;
    bool overflowed = false;
    nameTable().takeFreedNames(freed, overflowed);
    if (overflowed) {
        uniqueHints_.clear();
        return;
    }
    // A freed "Box.3" is the first free candidate of "Box." again when the hint had passed it.
    for (const std::string& name : freed) {
        size_t digits = name.size();
        while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
        if (digits == name.size() || name.size() - digits > 9 || (digits > 0 && name[digits - 1] != '.')) continue;
        char folded[256];
        auto hint = uniqueHints_.find(foldedCase(name.data(), static_cast<int>(digits), folded));
        if (hint == uniqueHints_.end()) continue;
        const unsigned counter = static_cast<unsigned>(std::stoul(name.substr(digits)));
        if (counter >= 1 && counter < hint->second) hint->second = counter;
    }
}

void Scene::makeUniqueName(Scene* other, char* text) {
    if (text[0] == '|') return;
    int length = static_cast<int>(std::strlen(text));
    int i = length - 1;
    while (i >= 0 && text[i] >= '0' && text[i] <= '9') --i;

    // The kept part: up to and including a final '.' that is not the first character (its digits are
    // replaced), the whole text when it ends with '.', nothing for an empty text, else the text plus '.'.
    // Keep the whole candidate within the 255 characters of a name, the counter included.
    constexpr int kBaseRoom = 255 - 10;
    int keep;
    bool addDot;
    if (length == 0) {
        keep = 0, addDot = false;
    } else if (i > 0 && text[i] == '.') {
        keep = i + 1, addDot = false;
    } else if (text[length - 1] == '.') {
        keep = length, addDot = false;
    } else {
        keep = length, addDot = true;
    }
    char base[256];
    int room = addDot ? kBaseRoom - 1 : kBaseRoom;
    int baseLength = keep < room ? keep : room;
    std::memcpy(base, text, baseLength);
    if (addDot) base[baseLength++] = '.';
    base[baseLength] = '\0';

    unsigned counter = 1;
    unsigned* hint = nullptr;
    char folded[256];
    std::string_view foldedBase;
    if (other == nullptr) {
        forgetFreedCounters();
        foldedBase = foldedCase(base, baseLength, folded);
        auto found = uniqueHints_.find(foldedBase);
        if (found != uniqueHints_.end()) hint = &found->second, counter = *hint;
    }
    char candidate[256];
    for (;; ++counter) {
        std::memcpy(candidate, base, baseLength);
        writeDecimal(counter, candidate + baseLength);
        if (!isTaken(this, candidate) && (other == nullptr || !isTaken(other, candidate))) break;
    }
    // The answer itself is free, and stays the first candidate until someone takes it.
    if (hint)
        *hint = counter;
    else if (other == nullptr && counter > 1)
        uniqueHints_.emplace(std::string(foldedBase), counter);
    std::memcpy(text, candidate, std::strlen(candidate) + 1);
}

SceneMember* Scene::firstSelected() {
    return selectionCount() > 0 ? selectionAt(0) : nullptr;
}
