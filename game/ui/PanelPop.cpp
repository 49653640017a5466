/*
 * Animates a panel's scale around its showing and hiding. Awake records the full scale and hands
 * the hide animation to the UI system, OnEnable runs the growing tween, and OnDisable stops it and
 * restores the scale, so each show starts from the same state.
 */
#include "game/ui/PanelPop.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UISystem.h"

void PanelPop::Awake() {
    // Must be read before OnEnable first shrinks the panel, or the shrunken scale would count as
    // full. One axis stands for all three.
    fullScale_ = gameObject().transform().localScale().x;
    if (auto* ui = world().Find<engine::ui::UISystem>()) {
        ui->PopOutOnHide(gameObject(), outDuration, outScale);
    }
}

void PanelPop::OnDestroy() {
    if (auto* ui = world().Find<engine::ui::UISystem>()) {
        ui->ForgetPopOut(gameObject());
    }
}

void PanelPop::OnEnable() {
    engine::Transform& panel = gameObject().transform();
    // A full scale of 2 with fromScale 0.8 starts at 1.6 and grows back to 2.
    panel.SetLocalScale(glm::vec3(fromScale * fullScale_));
    // Real time: a panel that stops the game's clock still pops.
    pop_ = world()
               .Service<engine::tween::TweenRunner>()
               .Scale(panel, fullScale_, duration)
               .SetEase(engine::tween::Ease::OutBack)
               .SetUnscaledTime()
               .SetLink(gameObject());
}

// Hidden mid-pop, it comes back at full size under the next pop's start.
void PanelPop::OnDisable() {
    // Killed first, so that the tween cannot write over the scale restored below.
    pop_.Kill();
    gameObject().transform().SetLocalScale(glm::vec3(fullScale_));
}

void PanelPop::Describe(engine::scene::FieldsOf<PanelPop>& f) {
    f.Field("fromScale", &PanelPop::fromScale)
        .Field("duration", &PanelPop::duration)
        .Field("outScale", &PanelPop::outScale)
        .Field("outDuration", &PanelPop::outDuration);
}

void PanelPop::CheckSceneData(engine::scene::DataCheck& check) const {
    // The negated form also reports NaN, which fails every comparison.
    if (!(fromScale > 0.0f && fromScale <= 1.0f)) {
        check.Error("fromScale", "expected a start scale above 0 and at most 1");
    }
    if (!(duration > 0.0f)) {
        check.Error("duration", "expected a duration above 0 seconds");
    }
    if (!(outScale > 0.0f && outScale <= 1.0f)) {
        check.Error("outScale", "expected an end scale above 0 and at most 1");
    }
    if (!(outDuration > 0.0f)) {
        check.Error("outDuration", "expected a duration above 0 seconds");
    }
}
