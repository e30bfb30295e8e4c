// Scene: the interface of a scene that model code calls.
#include "scene/Scene.h"

#include "scene/SceneMember.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

std::string foldedCase(const char* text, int length) {
    std::string folded(text, static_cast<size_t>(length));
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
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
        auto hint = uniqueHints_.find(foldedCase(name.data(), static_cast<int>(digits)));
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
    if (other == nullptr) {
        forgetFreedCounters();
        hint = &uniqueHints_.emplace(foldedCase(base, baseLength), 1u).first->second;
        counter = *hint;
    }
    char candidate[256];
    for (;; ++counter) {
        char digits[12];
        int digitCount = std::snprintf(digits, sizeof digits, "%u", counter);
        std::memcpy(candidate, base, baseLength);
        std::memcpy(candidate + baseLength, digits, digitCount + 1);
        if (!isTaken(this, candidate) && (other == nullptr || !isTaken(other, candidate))) break;
    }
    // The answer itself is free, and stays the first candidate until someone takes it.
    if (hint) *hint = counter;
    std::memcpy(text, candidate, std::strlen(candidate) + 1);
}

SceneMember* Scene::firstSelected() {
    return selectionCount() > 0 ? selectionAt(0) : nullptr;
}
