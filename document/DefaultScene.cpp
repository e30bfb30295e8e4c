// The members the program gives every document.
#include "document/DefaultScene.h"

#include "scene/MemberKind.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

void keepDefaults(SceneX* scene) {
    if (scene == nullptr) return;
    if (SceneMember* material = scene->findOfKind(kDefaultMaterialName, kMemberMaterial)) material->setKeep(1);
    if (SceneMember* style = scene->findOfKind(kDefaultObjectStyleName, kMemberObjectStyle)) style->setKeep(1);
}
