#include "scene/SceneTextReader.h"

#include "foundation/AFileIO.h"
#include "foundation/LastErrorText.h"
#include "scene/SceneX.h"

#include <cstdio>

int SceneTextReader::read(SceneX* scene, CommandIO* io) {
  clearLastErrorText();
  if (io->readObject(scene) != 0) return -1;
  scene->relinkAll();
  return 0;
}

SceneX* SceneTextReader::readFile(const char* path, char* message, int messageSize) {
  if (message && messageSize > 0) message[0] = '\0';
  auto* scene = new SceneX();
  int result;
  {
    AFileIO io(scene, false);
    if (io.openInput(path) != 0) {
      if (message && messageSize > 0) std::snprintf(message, messageSize, "Unable to open '%s'.", path);
      delete scene;
      return nullptr;
    }
    result = read(scene, &io);
  }
  if (result != 0) {
    if (message && messageSize > 0) copyLastErrorText(message, messageSize);
    delete scene;
    return nullptr;
  }
  return scene;
}
