#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

// A panel that pops in: each time its object is shown it grows from `fromScale` of its scene
// scale (the same on every axis) to that scale in `duration` real seconds, overshooting a little,
// so it arrives rather than blinks in. It only presents: the panel is shown and hidden, and takes
// presses, exactly as before.
class PanelPop : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<PanelPop>& f);
    // The start scale in (0, 1], the duration above 0.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float fromScale = 0.8f;
    float duration = 0.18f;

    float fullScale_ = 1.0f;
    engine::tween::Tween pop_;
};
