#include "scene/Scene.h"

#include "scene/SceneMember.h"

#include <cstdio>
#include <cstring>

bool Scene::isTaken(Scene* scene, const char* candidate) {
  return scene->nameTable().contains(candidate, false, true) != 0;
}

void Scene::makeUniqueName(char* text) { makeUniqueName(nullptr, text); }

void Scene::makeUniqueName(Scene* other, char* text) {
  if (text[0] == '|') return;
  int length = static_cast<int>(std::strlen(text));
  int i = length - 1;
  while (i >= 0 && text[i] >= '0' && text[i] <= '9') --i;

  // The kept part: up to and including a final '.' that is not the first character (its digits are
  // replaced), the whole text when it ends with '.', nothing for an empty text, else the text plus '.'.
  char base[256];
  if (length == 0) {
    base[0] = '\0';
  } else if (i > 0 && text[i] == '.') {
    std::snprintf(base, sizeof base, "%.*s", i + 1, text);
  } else if (text[length - 1] == '.') {
    std::snprintf(base, sizeof base, "%s", text);
  } else {
    std::snprintf(base, sizeof base, "%s.", text);
  }
  // Keep the whole candidate within the 255 characters of a name, the counter included.
  constexpr int kCounterRoom = 10;
  if (std::strlen(base) > 255 - kCounterRoom) base[255 - kCounterRoom] = '\0';

  char candidate[256];
  for (unsigned counter = 1;; ++counter) {
    std::snprintf(candidate, sizeof candidate, "%s%u", base, counter);
    if (!isTaken(this, candidate) && (other == nullptr || !isTaken(other, candidate))) break;
  }
  std::memcpy(text, candidate, std::strlen(candidate) + 1);
}

SceneMember* Scene::firstSelected() { return selectionCount() > 0 ? selectionAt(0) : nullptr; }
