/*
 * Scrolls a material's texture offset with an endless tween. Start checks the renderer and the
 * material, then gives the tween runner a getter and a setter that reach the offset through the
 * renderer. CheckSceneData looks for the same missing parts in the scene data, and also for values
 * that would leave the texture still.
 */
#include "game/util/MaterialOfssetAnimator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"

void MaterialOfssetAnimator::Start() {
    // The null test on `mr` has to come first, since the material is looked up through it.
    if (mr == nullptr || mr->material(materialIndex) == nullptr) {
        engine::Log::Error("MaterialOfssetAnimator on \"" + gameObject().Path() +
                           "\": the renderer has no material " + std::to_string(materialIndex) +
                           "; nothing scrolls");
        return;
    }
    auto* tweens = world().Find<engine::tween::TweenRunner>();
    // Without a tween runner in the world the texture stays still, and nothing is logged.
    if (tweens == nullptr) {
        return;
    }
    // The lambdas capture copies and not `this`, so later changes to `mr` or `materialIndex` do
    // not redirect a running tween. As the tween is speed based, `speed` is a rate and not a
    // duration: from (0, 0) to (0, 1) at 0.25, one loop takes 4 seconds.
    engine::MeshRenderer* renderer = mr;
    const int index = materialIndex;
    // The material is looked up at every step, so a list changed at run time is never read
    // past its end.
    offsetTween_ = tweens
                       ->ToVector2(
                           [renderer, index] {
                               const engine::Material* m = renderer->material(index);
                               return m != nullptr ? m->offset : glm::vec2(0.0f);
                           },
                           [renderer, index](const glm::vec2& offset) {
                               if (engine::Material* m = renderer->material(index)) {
                                   m->offset = offset;
                               }
                           },
                           endOffset, speed, &renderer->gameObject())
                       .SetSpeedBased()
                       .SetEase(engine::tween::Ease::Linear)
                       .SetLoops(-1, engine::tween::LoopType::Restart);
}

void MaterialOfssetAnimator::Describe(engine::scene::FieldsOf<MaterialOfssetAnimator>& f) {
    f.Field("mr", &MaterialOfssetAnimator::mr)
        .Field("materialIndex", &MaterialOfssetAnimator::materialIndex)
        .Field("speed", &MaterialOfssetAnimator::speed)
        .Field("endOffset", &MaterialOfssetAnimator::endOffset);
}

void MaterialOfssetAnimator::CheckSceneData(engine::scene::DataCheck& check) const {
    if (mr == nullptr) {
        check.Error("mr", "expected the path of an object with a MeshRenderer");
    } else if (const engine::Material* material = mr->material(materialIndex)) {
        // The comparison is exact, so an end that is only very close to the offset gives no
        // warning.
        if (material->offset == endOffset) {
            check.Warning("endOffset", "equals the material's offset (the texture never moves)");
        }
    } else {
        // The size is cast to int before 1 is taken off, so an empty list prints -1 and not a huge
        // unsigned number.
        check.Error("materialIndex",
                    "the renderer has " + std::to_string(mr->materials.size()) +
                        " material(s); expected an index from 0 to " +
                        std::to_string(static_cast<int>(mr->materials.size()) - 1));
    }
    // Stands outside the chain above, so a bad speed is reported even when the renderer or
    // material is missing too.
    if (speed <= 0.0f) {
        check.Warning("speed", "is not above 0 (the texture never moves)");
    }
}
