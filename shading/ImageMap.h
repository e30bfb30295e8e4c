#pragma once

#include "foundation/NameRef.h"
#include "foundation/NameTable.h"
#include "scene/SceneMember.h"

class ImageFile;

// An image map: a member that refers to its image file by name, so that several maps can share one file.
class ImageMap : public SceneMember {
public:
  ImageMap(SceneX* scene, const char* name);
  ImageMap(SceneX* scene, const char* name, ImageMap* source);
  ImageMap(SceneX* target, ImageMap* source, int mode);

  NameTable* keywordTable() override;
  const char* className() const override;
  int memberKind() const override;
  void markUsed() override;

  ImageFile* imageFile();
  // The path of the referenced image file, or null.
  const char* imagePath();
  // Keeps the current file when its path is equal, else reuses a file of the scene with that path, else
  // creates one. Returns 0, or -1 when no file could be made.
  int setImagePath(const char* path);
  void setImageFileByName(const char* name);

private:
  NameRef imageFile_;
};
