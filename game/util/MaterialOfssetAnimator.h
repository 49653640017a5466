#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Tween.h"

namespace engine {
class MeshRenderer;
}

// Scrolls a texture for ever: at start, a linear tween of the main texture offset of material
// `materialIndex` of `mr` (the renderer's own copy) from its current value to `endOffset` at
// `speed` units a second, each loop starting again from the start offset. The sea's ripples.
class MaterialOfssetAnimator : public engine::Component {
public:
    engine::MeshRenderer* mr = nullptr;
    std::int32_t materialIndex = 0;
    float speed = 0.0f;
    glm::vec2 endOffset{0.0f};

    static void Describe(engine::scene::FieldsOf<MaterialOfssetAnimator>& f);
    // `mr` must be named and hold a material at `materialIndex`; a scroll that cannot move (no
    // speed, or the end where the offset already is) is warned of.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    // A renderer or index that no longer fits (changed after load) is logged and left alone.
    void Start() override;

private:
    engine::tween::Tween offsetTween_;
};
