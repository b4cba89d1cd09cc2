/*
 * Hands a scene path to GameManager; does nothing without either.
 */
#include "levelflow/SceneLink.h"

#include "levelflow/GameManager.h"

namespace levelflow {

void SceneLink::Open() {
    if (GameManager::itself && !scene.empty()) GameManager::itself->LoadSceneAtPath(scene);
}

}  // namespace levelflow
