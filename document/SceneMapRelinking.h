#pragma once

#include <functional>

class ImageFile;
class SceneX;

// Asked for each picture file of a scene that cannot be found: may put a new path and thumbnail in place of the
// file's (answering 0), answers -1 when the picture stays missing or the user skipped it, and -3 when the user
// chose to skip all. `ask` says whether the user may be asked; without it the locator only searches.
using MissingPictureLocator = std::function<int(ImageFile* file, bool ask)>;

// The scene's relinking of its picture files: files of the same path become one (their image maps move to the
// one kept; movies stay apart), then every file that cannot be found is offered to the locator. After a "skip
// all" the remaining files are offered without asking. Answers 0, or -3 when the user skipped all.
int relinkImageFiles(SceneX* scene, const MissingPictureLocator& locate, bool ask);

// Marks the cached textures of the scene's materials stale, their shader textures detached, and those of every
// material an object style's stacks name, so that the next draw builds them from the pictures again.
void refreshMaterialTextures(SceneX* scene);
