#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Tween.h"

// A panel that pops in and out: each time its object is shown it grows from `fromScale` of its
// scene scale (the same on every axis) to that scale in `duration` real seconds, overshooting a
// little, so it arrives rather than blinks in; once hidden, its last picture shrinks to `outScale`
// and fades out in `outDuration` real seconds. It only presents: the panel is shown and hidden,
// and takes presses, exactly as before (the picture going out is no panel any more).
class PanelPop : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<PanelPop>& f);
    // The start scale in (0, 1], the duration above 0.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float fromScale = 0.8f;     // 0..1 of the panel's full scale, where a show starts
    float duration = 0.18f;     // seconds of real time
    float outScale = 0.85f;     // 0..1 of the full scale, where a hide ends
    float outDuration = 0.12f;  // seconds of real time

    float fullScale_ = 1.0f;
    engine::tween::Tween pop_;
};
