// Scene text is outside input: any bytes must give either a scene or the reader's failure, never a crash, a
// hang or an overrun. A scene that was read must also write a text that reads back, and writing that second
// scene must give the same text again.
#include "document/MemberKinds.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/SceneTextRoundTrip.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <memory>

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
  input.assign(data, size);

  char message[300];
  std::unique_ptr<SceneX> scene(SceneTextReader::readFile(input.path(), message, sizeof message));
  if (!scene) return 0;
  checkSceneTextRoundTrip(std::move(scene));
  return 0;
}
