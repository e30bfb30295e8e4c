// Scene text is outside input: any bytes must give either a scene or the reader's failure, never a crash, a
// hang or an overrun. A scene that was read must also write a text that reads back, and writing that second
// scene must give the same text again.
#include "document/MemberKinds.h"
#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "fuzz/MemoryFile.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Writes the scene into `file` (truncated first) and answers the text.
std::string writeScene(SceneX* scene, MemoryFile& file) {
  scene->markInUse(1);
  AFile out(file.path());
  if (out.openWrite() != 0) std::abort();
  {
    AFileIO io(scene, false);
    io.setOutput(&out);
    scene->writeBody(&io);
    if (io.closeOutput() != 0) std::abort();
  }
  if (out.close() != 0) std::abort();
  return file.text();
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
  // The files live in memory: a run leaves nothing on disk.
  static MemoryFile input("scene-input");
  static MemoryFile first("scene-first");
  static MemoryFile second("scene-second");
  input.assign(data, size);

  char message[300];
  std::unique_ptr<SceneX> scene(SceneTextReader::readFile(input.path(), message, sizeof message));
  if (!scene) return 0;
  std::string text1 = writeScene(scene.get(), first);
  scene.reset();

  std::unique_ptr<SceneX> again(SceneTextReader::readFile(first.path(), message, sizeof message));
  if (!again) {
    std::fprintf(stderr, "written scene does not read back: %s\n%s\n", message, text1.c_str());
    std::abort();
  }
  std::string text2 = writeScene(again.get(), second);
  std::unique_ptr<SceneX> third(SceneTextReader::readFile(second.path(), message, sizeof message));
  if (!third) std::abort();
  std::string text3 = writeScene(third.get(), first);
  if (text2 != text3) {
    std::fprintf(stderr, "unstable scene text:\n%s\n----\n%s\n", text2.c_str(), text3.c_str());
    std::abort();
  }
  return 0;
}
