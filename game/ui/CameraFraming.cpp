/*
 * Fits a fixed world width to the screen by working out the tangent of the half field it needs,
 * then widening the field and, past the limit, lengthening the follow offset. Start records the
 * authored values and Update calls FrameFor when the screen size changes. Fit holds the arithmetic
 * and touches no scene object.
 */
#include "game/ui/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/util/ObjectFollower.h"

// For 16 across at depth 10, with a field of 60 and a limit of 90: aspect 1.6 needs a tangent of
// 0.5, under 0.577, and keeps 60; aspect 1 needs 0.8 and widens to about 77.3; aspect 0.5 needs
// 1.6 and gives 90 with a distance scale of 1.6.
CameraFraming::Framing CameraFraming::Fit(float fieldOfView, float maxFieldOfView, float extent,
                                          float depth, float aspect) {
    Framing framing{fieldOfView, 1.0f};
    // Written as negations so that NaN also returns the authored framing, before the division
    // below.
    if (!(depth > 0.0f) || !(aspect > 0.0f)) {
        return framing;
    }
    // The half width a vertical field shows at `depth` is depth * tan(field / 2) * aspect.
    const float neededTan = extent * 0.5f / (depth * aspect);
    if (neededTan <= std::tan(glm::radians(fieldOfView) * 0.5f)) {
        return framing;
    }
    const float widestTan = std::tan(glm::radians(std::max(maxFieldOfView, fieldOfView)) * 0.5f);
    if (neededTan <= widestTan) {
        framing.fieldOfView = glm::degrees(2.0f * std::atan(neededTan));
        return framing;
    }
    framing.fieldOfView = std::max(maxFieldOfView, fieldOfView);
    // Scaling the offset scales the depth equally, which brings the needed tangent down to the
    // widest one.
    framing.distanceScale = neededTan / widestTan;
    return framing;
}

void CameraFraming::Start() {
    // FrameFor always starts from these values; scaling the current offset instead would compound
    // with each resize, 1.6 twice giving 2.56.
    baseFieldOfView_ = camera->fieldOfView;
    baseOffset_ = follower->offset;
    baseFogStart_ = camera->fogStart;
    baseFogEnd_ = camera->fogEnd;
    Update();
}

void CameraFraming::Update() {
    const auto* input = world().Find<engine::Input>();
    if (input == nullptr) {
        return;
    }
    const glm::vec2 screen = input->screenSize();
    // framedFor_ starts at zero, so the first usable size is framed; a size under 1 is skipped and
    // the last framing stays.
    if (screen != framedFor_ && screen.x >= 1.0f && screen.y >= 1.0f) {
        FrameFor(screen);
    }
}

void CameraFraming::FrameFor(glm::vec2 screen) {
    framedFor_ = screen;
    // How far ahead, along the view, the followed object lies.
    const float depth = glm::dot(-baseOffset_, camera->transform().forward());
    const Framing framing =
        Fit(baseFieldOfView_, maxFieldOfView, horizontalExtent, depth, screen.x / screen.y);
    camera->fieldOfView = framing.fieldOfView;
    follower->offset = baseOffset_ * framing.distanceScale;
    camera->fogStart = baseFogStart_ * framing.distanceScale;
    camera->fogEnd = baseFogEnd_ * framing.distanceScale;
}

void CameraFraming::Describe(engine::scene::FieldsOf<CameraFraming>& f) {
    f.Field("camera", &CameraFraming::camera)
        .Field("follower", &CameraFraming::follower)
        .Field("horizontalExtent", &CameraFraming::horizontalExtent)
        .Field("maxFieldOfView", &CameraFraming::maxFieldOfView);
}

void CameraFraming::CheckSceneData(engine::scene::DataCheck& check) const {
    if (camera == nullptr) {
        check.Error("camera", "expected the path of the camera to frame");
    }
    if (follower == nullptr) {
        check.Error("follower", "expected the path of the ObjectFollower that moves the camera");
    }
    if (!(horizontalExtent > 0.0f)) {
        check.Error("horizontalExtent", "expected a width above 0 metres");
    }
    // At 180 degrees the half angle is 90, where the tangent has no finite value.
    if (!(maxFieldOfView > 0.0f && maxFieldOfView < 180.0f)) {
        check.Error("maxFieldOfView", "expected degrees above 0 and below 180");
    }
}
