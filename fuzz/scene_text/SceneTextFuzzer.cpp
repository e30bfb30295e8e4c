// Scene text is outside input: any bytes must give either a scene or the reader's failure, never a crash, a
// hang or an overrun. A scene that was read must also write a text that reads back, and writing that second
// scene must give the same text again.
#include "document/MemberKinds.h"
#include "foundation/AFileIO.h"
#include "scene/DAGNode.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& workFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/kinemora-fuzz-scene-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Uses a scene as a user would after opening it: the scene's box, every node's world matrix and box, the
// selection built, reordered and cleared. Deep hierarchies make each world matrix a walk up the chain, so the
// number of nodes asked is bounded.
void exerciseScene(SceneX* scene) {
  scene->bounds();
  int asked = 0;
  for (int kind : {kMemberCamera, kMemberLight, kMemberGroup, kMemberObject}) {
    DynArray<SceneMember*>* list = scene->listForKind(kind);
    for (int i = 0; list && i < list->count() && asked < 256; ++i, ++asked) {
      auto* node = static_cast<DAGNode*>((*list)[i]);
      node->worldMatrix();
      node->worldBounds();
      node->topLevelAncestor();
    }
  }
  for (int i = 0; i < scene->objectCount() && i < 64; ++i) {
    Object* object = scene->objectAt(i);
    if (i == 0) scene->selectOnly(object, true);
    else scene->addToSelection(object, true, i % 2 == 0, true);
    if (i % 3 == 0) scene->moveToFront(object);
  }
  if (scene->selectionCount() > 0) scene->makePrimarySelected(scene->selectionAt(scene->selectionCount() - 1));
  for (int i = 0; i < scene->selectionCount(); ++i) scene->isSelected(scene->selectionAt(i));
  scene->clearSelection(true);
}

std::string writeScene(SceneX* scene, const std::string& path) {
  scene->markInUse(1);
  {
    AFileIO io(scene, false);
    if (io.openOutput(path.c_str()) != 0) std::abort();
    scene->writeBody(&io);
    if (io.closeOutput() != 0) std::abort();
  }
  return readFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  registerMemberKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  // Meshes as fine as the panels allow are legitimate but slow under the sanitizers; the reader's paths are the
  // same with coarse ones.
  static const bool coarse = (ObjectP::setSegmentLimit(6), true);
  (void)coarse;
  const std::string input = workFolder() + "/input.ova";
  const std::string first = workFolder() + "/first.ova";
  const std::string second = workFolder() + "/second.ova";
  writeFile(input, data, size);

  char message[300];
  std::unique_ptr<SceneX> scene(SceneTextReader::readFile(input.c_str(), message, sizeof message));
  if (!scene) return 0;
  exerciseScene(scene.get());
  std::string text1 = writeScene(scene.get(), first);
  scene.reset();

  std::unique_ptr<SceneX> again(SceneTextReader::readFile(first.c_str(), message, sizeof message));
  if (!again) {
    std::fprintf(stderr, "written scene does not read back: %s\n%s\n", message, text1.c_str());
    std::abort();
  }
  std::string text2 = writeScene(again.get(), second);
  std::unique_ptr<SceneX> third(SceneTextReader::readFile(second.c_str(), message, sizeof message));
  if (!third) std::abort();
  std::string text3 = writeScene(third.get(), first);
  if (text2 != text3) {
    std::fprintf(stderr, "unstable scene text:\n%s\n----\n%s\n", text2.c_str(), text3.c_str());
    std::abort();
  }
  // Deleting what is selected destroys objects with their descendants and clusters with their members.
  for (int i = 0; i < third->objectCount(); i += 2) third->addToSelection(third->objectAt(i), false, false, true);
  third->deleteSelection(true);
  third->bounds();
  return 0;
}
