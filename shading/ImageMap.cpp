#include "shading/ImageMap.h"

#include "scene/SceneX.h"
#include "shading/ImageFile.h"

#include <cstdio>
#include <cstring>

ImageMap::ImageMap(SceneX* scene, const char* name) : SceneMember(scene, kMemberImageMap, name) {}

ImageMap::ImageMap(SceneX* scene, const char* name, ImageMap* source) : SceneMember(scene, kMemberImageMap, name) {
  if (ImageFile* file = source->imageFile()) setImageFileByName(file->name());
}

ImageMap::ImageMap(SceneX* target, ImageMap* source, int mode) : SceneMember(target, source, mode) {
  if (ImageFile* file = source->imageFile()) setImageFileByName(file->name());
}

NameTable* ImageMap::keywordTable() {
  static KeywordTable keywords([](NameTable& table) {
    registerNameKeyword(table);
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
  });
  return keywords.table();
}

const char* ImageMap::className() const { return "ImageMap"; }
int ImageMap::memberKind() const { return kMemberImageMap; }

void ImageMap::markUsed() {
  setUsedMark();
  if (ImageFile* file = imageFile()) file->markUsed();
}

ImageFile* ImageMap::imageFile() {
  auto* member = static_cast<SceneMember*>(imageFile_.target());
  if (member == nullptr || member->memberKind() != kMemberImageFile) return nullptr;
  return static_cast<ImageFile*>(member);
}

const char* ImageMap::imagePath() {
  ImageFile* file = imageFile();
  return file ? file->path() : nullptr;
}

void ImageMap::setImageFileByName(const char* name) { imageFile_ = NameRef(&scene()->nameTable(), name, nullptr); }

int ImageMap::setImagePath(const char* path) {
  if (ImageFile* current = imageFile(); current && std::strcmp(current->path(), path) == 0) return 0;
  SceneX* owner = scene();
  for (int i = 0; i < owner->imageFileCount(); ++i) {
    auto* file = static_cast<ImageFile*>(owner->imageFileAt(i));
    if (std::strcmp(file->path(), path) == 0) {
      setImageFileByName(file->name());
      return 0;
    }
  }
  char name[256];
  std::snprintf(name, sizeof name, "%s", "imagefile");
  owner->makeUniqueName(name);
  auto* file = new ImageFile(owner, name);
  file->setPath(path);
  setImageFileByName(file->name());
  return 0;
}
