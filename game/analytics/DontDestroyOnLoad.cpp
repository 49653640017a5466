#include "game/analytics/DontDestroyOnLoad.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

void DontDestroyOnLoad::Awake() {
    engine::SceneObject& object = gameObject();
    object.KeepAcrossLoads();
    const std::uint64_t scene = object.scene().serial();
    if (instance == nullptr || instanceScene != scene) {
        instance = this;
        instanceScene = scene;
        return;
    }
    // Now rather than at the end of the frame, so that the duplicate's components never start
    // (the attribution service is started once).
    object.scene().DestroyImmediate(object);
}
