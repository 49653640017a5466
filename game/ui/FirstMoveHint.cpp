/*
 * Ends the first-launch hint once the miner stands far enough from where it began, and saves that.
 * Start records the plate's authored layout before Update can move it, then either closes the hint
 * from the saved flag or starts the pulse. Update keeps placing the plate even when the hint is
 * done, and measures the distance only until then.
 */
#include "game/ui/FirstMoveHint.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SavedKeys.h"

void FirstMoveHint::Start() {
    authoredAnchorMin_ = plate->anchorMin;
    authoredAnchorMax_ = plate->anchorMax;
    authoredPivot_ = plate->pivot;
    authoredPosition_ = plate->anchoredPosition;
    if (PreferenceStore::Instance().GetBool(SavedKeys::HINT_DONE, false)) {
        done_ = true;
        content->SetActive(false);
        return;
    }
    // Not reached when the hint was already done: Update returns on done_ before it reads
    // startPosition_.
    startPosition_ = miner->position();
    if (pulse != nullptr) {
        // Loops without end until Hide kills it. Out and back takes two swings, 1.2 seconds at the
        // default 0.6.
        pulseTween_ = world()
                          .Service<engine::tween::TweenRunner>()
                          .Scale(*pulse, pulseScale, pulseDuration)
                          .SetEase(engine::tween::Ease::InOutSine)
                          .SetLoops(-1, engine::tween::LoopType::Yoyo)
                          .SetLink(gameObject());
    }
}

void FirstMoveHint::Update() {
    // The plate stays placed for the guide that follows the hint.
    if (const auto* input = world().Find<engine::Input>(); input != nullptr) {
        PlaceFor(input->screenSize());
    }
    if (done_) {
        return;
    }
    // On the ground only: a miner settling onto the island at start has not moved.
    glm::vec3 moved = miner->position() - startPosition_;
    // Straight-line distance from the start, not the path walked: 0.3 along x and 0.4 along z
    // count as 0.5, while circling back adds nothing.
    if (glm::length(glm::vec2(moved.x, moved.z)) >= moveDistance) {
        Hide();
    }
}

void FirstMoveHint::PlaceFor(glm::vec2 screen) {
    // A square screen counts as upright. Neither value equals the initial 0 of placedFor_, so the
    // first call places the plate; later ones act only when the shape flips.
    const int shape = screen.x > screen.y ? 2 : 1;
    if (shape == placedFor_) {
        return;
    }
    placedFor_ = shape;
    const bool wide = shape == 2;
    plate->anchorMin = wide ? wideAnchor : authoredAnchorMin_;
    plate->anchorMax = wide ? wideAnchor : authoredAnchorMax_;
    plate->pivot = wide ? wideAnchor : authoredPivot_;
    plate->anchoredPosition = wide ? wideOffset : authoredPosition_;
}

void FirstMoveHint::Hide() {
    // Killed before the scale is reset, or the running pulse would write over it.
    pulseTween_.Kill();
    if (pulse != nullptr) {
        pulse->SetLocalScale(glm::vec3(1.0f));
    }
    done_ = true;
    content->SetActive(false);
    PreferenceStore& store = PreferenceStore::Instance();
    store.SetBool(SavedKeys::HINT_DONE, true);
    store.Save();
}

void FirstMoveHint::Describe(engine::scene::FieldsOf<FirstMoveHint>& f) {
    f.Field("miner", &FirstMoveHint::miner)
        .Field("moveDistance", &FirstMoveHint::moveDistance)
        .Field("pulse", &FirstMoveHint::pulse)
        .Field("pulseScale", &FirstMoveHint::pulseScale)
        .Field("pulseDuration", &FirstMoveHint::pulseDuration)
        .Field("plate", &FirstMoveHint::plate)
        .Field("content", &FirstMoveHint::content)
        .Field("wideAnchor", &FirstMoveHint::wideAnchor)
        .Field("wideOffset", &FirstMoveHint::wideOffset);
}

void FirstMoveHint::CheckSceneData(engine::scene::DataCheck& check) const {
    if (miner == nullptr) {
        check.Error("miner", "expected the path of the miner, whose first steps end the hint");
    }
    if (plate == nullptr) {
        check.Error("plate", "expected the path of the plate the hint shows on");
    }
    if (content == nullptr) {
        check.Error("content", "expected the path of what the hint shows on its plate");
    }
    // The negated comparison also refuses NaN, which `moveDistance <= 0` would let through.
    if (!(moveDistance > 0.0f)) {
        check.Error("moveDistance", "expected a distance above 0");
    }
    if (pulse != nullptr && !(pulseDuration > 0.0f)) {
        check.Error("pulseDuration", "expected a swing above 0 seconds");
    }
}
