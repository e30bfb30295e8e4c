#include "shading/ImageFile.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

ImageFile::ImageFile(SceneX* scene, const char* name) : SceneMember(scene, kMemberImageFile, name) {}

ImageFile::ImageFile(SceneX* scene, const char* name, ImageFile* source)
    : SceneMember(scene, kMemberImageFile, name) {
  setPath(source->path());
}

ImageFile::ImageFile(SceneX* target, ImageFile* source, int mode) : SceneMember(target, source, mode) {
  setPath(source->path());
}

NameTable* ImageFile::keywordTable() {
  static KeywordTable keywords([](NameTable& table) {
    registerNameKeyword(table);
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
  });
  return keywords.table();
}

const char* ImageFile::className() const { return "ImageFile"; }
int ImageFile::memberKind() const { return kMemberImageFile; }
void ImageFile::markUsed() { setUsedMark(); }

void ImageFile::setPath(const char* path) { std::snprintf(path_, sizeof path_, "%s", path ? path : ""); }

bool ImageFile::samePath(ImageFile* other) { return std::strcmp(path_, other->path_) == 0; }

bool ImageFile::isMovie() {
  const char* text = path();
  size_t length = std::strlen(text);
  return length >= 4 && strcasecmp(text + length - 4, ".mov") == 0;
}

int ImageFile::load(PictureLoadCallback callback, char* message, bool report) {
  return callback ? callback(this, message, report) : 0;
}
