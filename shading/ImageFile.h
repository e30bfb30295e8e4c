#pragma once

#include "scene/SceneMember.h"

class ImageFile;

// Loads or checks one image file; returns non-zero when it reported a problem into the message buffer.
using PictureLoadCallback = int (*)(ImageFile* file, char* message, bool report);

// One picture or movie file that image maps share: its path, whether two members name the same file, the
// cached texture, and loading through the caller's picture loader.
class ImageFile : public SceneMember {
public:
  ImageFile(SceneX* scene, const char* name);
  ImageFile(SceneX* scene, const char* name, ImageFile* source);
  ImageFile(SceneX* target, ImageFile* source, int mode);

  NameTable* keywordTable() override;
  const char* className() const override;
  int memberKind() const override;
  void markUsed() override;

  const char* path() const { return path_; }
  void setPath(const char* path);
  // Two image files name the same file.
  bool samePath(ImageFile* other);
  bool isMovie();

  bool hasCachedTexture() const { return cachedTexture_ != nullptr; }
  void setTexture(void* texture) { cachedTexture_ = texture; }
  int load(PictureLoadCallback callback, char* message, bool report);

private:
  char path_[260] = {};
  void* cachedTexture_ = nullptr;
};
