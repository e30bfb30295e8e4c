#pragma once

#include "shading/ImageFile.h"

class ImageMap;
class SceneX;

// The image maps and image files of one scene as a whole.
namespace sceneimages {

// The first image map of the scene (built-in maps aside) whose file has the path, or null.
ImageMap* findImageMapByPath(SceneX* scene, const char* path);

// Makes sure the scene holds the built-in map "|ExtMap<id>" of a host picture, whose file path is its own name;
// the map's name goes to outName (256 bytes) when given. False when the name is taken by another kind of
// member or the map has no file.
bool ensureExternalMap(SceneX* scene, const char* id, char* outName);
bool ensureExternalMapForLayer(SceneX* scene, int layer);

// Merges image files of the same path (their maps move to the one kept; movies stay apart), loads every file
// through the caller's loader, and marks the materials' textures for refreshing. Only the first problem is
// reported into the message buffer; answers -1 when a load reported one, else 0.
int mergeAndReloadImageFiles(SceneX* scene, PictureLoadCallback load, char* message, bool report, bool resetThumbnails);

} // namespace sceneimages
