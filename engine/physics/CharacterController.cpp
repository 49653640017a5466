#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SizedCapsuleShape.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {
namespace {

// Motions shorter than this are not worth a sweep.
constexpr float MIN_MOVE = 1e-5f;
// Corners need a few slides; more than this and the capsule is wedged.
constexpr int MAX_SLIDES = 4;
constexpr int MAX_PUSHES = 4;
const glm::vec3 UP{0.0f, 1.0f, 0.0f};

}  // namespace

void CharacterController::Describe(scene::FieldsOf<CharacterController>& f) {
    DescribeCommon(f, false);
    f.Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth);
}

void CharacterController::CheckSceneData(scene::DataCheck& check) const {
    if (!(radius > 0.0f)) {
        check.Error("radius", "must be more than 0");
    }
    if (!(height >= 0.0f)) {
        check.Error("height", "must be 0 or more");
    }
    if (!(slopeLimit >= 0.0f && slopeLimit <= 90.0f)) {
        check.Error("slopeLimit", "must be between 0 and 90 degrees");
    }
    if (!(stepOffset >= 0.0f)) {
        check.Error("stepOffset", "must be 0 or more");
    }
    if (!(skinWidth > 0.0f)) {
        check.Error("skinWidth", "must be more than 0");
    }
}

glm::vec4 CharacterController::ShapeSize(const glm::vec3& worldScale) const {
    return CapsuleCollider::CapsuleSize(radius, height, 1, worldScale);
}

std::unique_ptr<btConvexShape> CharacterController::CreateShape() const {
    return std::make_unique<physics::SizedCapsuleShape>();
}

void CharacterController::ResizeShape(btConvexShape& shape, const glm::vec4& size) const {
    static_cast<physics::SizedCapsuleShape&>(shape).Resize(size.x, size.y, 1);
}

bool CharacterController::SimpleMove(const glm::vec3& velocity) {
    PhysicsWorld* world = physics();
    if (world == nullptr || !isActiveAndEnabled()) {
        return grounded_;
    }
    const float dt = time().deltaTime();
    const WorldPose pose = WorldPoseOf(transform());
    const glm::vec3 start = pose.PointToWorld(center);
    const glm::vec4 size = ShapeSize(pose.scale);
    const float bottom = start.y - size.x - size.y;
    const float minGroundNormal = std::cos(glm::radians(slopeLimit));
    glm::vec3 at = start;

    // Out of anything that moved into the capsule since the last move (nothing did while no
    // solid collider changed, the capsule included).
    for (int i = 0; world->solidVersion() != settledVersion_ && i < MAX_PUSHES; ++i) {
        const glm::vec3 push = world->Penetration(*this, at);
        if (glm::length(push) < MIN_MOVE) {
            break;
        }
        at += push;
    }

    verticalSpeed_ += world->gravity().y * dt;
    const float fall = std::max(-verticalSpeed_ * dt, 0.0f);
    const glm::vec3 across = glm::vec3(velocity.x, 0.0f, velocity.z) * dt;
    // Walking on ground, straight across first. When something low enough to step onto (or
    // ground to walk up) stands in the way, a try lifted by the step height lets low steps pass
    // beneath; that try stands unless it came down on something higher than a step, such as the
    // edge of a ledge it would hang on: then the walk straight across stands.
    Landing landing;
    if (grounded_ && stepOffset > 0.0f && glm::length(across) > MIN_MOVE) {
        Obstacle obstacle{bottom + stepOffset + skinWidth};
        const glm::vec3 ahead = Slide(at, across, minGroundNormal, true, &obstacle);
        bool lifted = false;
        if (obstacle.steppable) {
            landing = Walk(at, across, stepOffset, fall, minGroundNormal);
            lifted = landing.grounded || (landing.onSomething &&
                                          landing.contactHeight <= bottom + stepOffset + skinWidth);
        }
        if (!lifted) {
            landing = Land(ahead, fall, minGroundNormal);
        }
    } else {
        landing = Walk(at, across, 0.0f, fall, minGroundNormal);
    }
    grounded_ = landing.grounded;
    if (grounded_) {
        verticalSpeed_ = 0.0f;
    }
    at = landing.center;

    transform().SetPosition(transform().position() + (at - start));
    world->Refresh(*this);
    settledVersion_ = world->solidVersion();
    return grounded_;
}

CharacterController::Landing CharacterController::Walk(glm::vec3 at, const glm::vec3& across,
                                                       float lift, float fall,
                                                       float minGroundNormal) const {
    PhysicsWorld& world = *physics();
    if (lift > 0.0f) {
        if (auto ceiling = world.Sweep(*this, at, at + UP * lift)) {
            lift = std::max(ceiling->distance - skinWidth, 0.0f);
        }
        at += UP * lift;
    }
    at = Slide(at, across, minGroundNormal, true);
    // Down: back over the lift and as far as the fall goes.
    return Land(at, lift + fall, minGroundNormal);
}

CharacterController::Landing CharacterController::Land(glm::vec3 at, float drop,
                                                       float minGroundNormal) const {
    PhysicsWorld& world = *physics();
    // A skin further than the drop, probing for ground; ground nearer than the skin (the capsule
    // was put down on it) lifts it back to a skin above.
    Landing landing;
    if (auto ground = world.Sweep(*this, at, at - UP * (drop + skinWidth))) {
        const float fallen = std::clamp(ground->distance - skinWidth, -skinWidth, drop);
        at -= UP * fallen;
        landing.onSomething = true;
        landing.contactHeight = ground->point.y;
        landing.grounded = ground->normal.y >= minGroundNormal;
        if (!landing.grounded) {
            // Too steep to stand on: the rest of the fall slides down it.
            at = Slide(at, -UP * (drop - fallen), minGroundNormal, false);
        }
    } else {
        at -= UP * drop;
    }
    landing.center = at;
    return landing;
}

glm::vec3 CharacterController::Slide(glm::vec3 at, const glm::vec3& motion, float minGroundNormal,
                                     bool wallsUpright, Obstacle* obstacle) const {
    PhysicsWorld& world = *physics();
    glm::vec3 remaining = motion;
    for (int i = 0; i < MAX_SLIDES; ++i) {
        const float length = glm::length(remaining);
        if (length < MIN_MOVE) {
            break;
        }
        const auto hit = world.Sweep(*this, at, at + remaining);
        if (!hit) {
            at += remaining;
            break;
        }
        if (obstacle != nullptr && (hit->normal.y >= minGroundNormal ||
                                    hit->collider->bounds().max.y <= obstacle->stepTop)) {
            obstacle->steppable = true;
        }
        const glm::vec3 direction = remaining / length;
        // Walking, walkable ground turns the motion up the slope while a wall (or an edge too
        // steep to stand on) only turns it sideways, so that pushing against it never climbs it.
        glm::vec3 plane = hit->normal;
        if (wallsUpright && plane.y < minGroundNormal) {
            plane.y = 0.0f;
            if (glm::length(plane) < MIN_MOVE) {
                break;
            }
            plane = glm::normalize(plane);
        }
        // Up to the surface, then a skin off it.
        at += direction * hit->distance + plane * skinWidth;
        const glm::vec3 left = remaining - direction * hit->distance;
        remaining = left - plane * glm::dot(left, plane);
        // Never back along the way it came: in a corner it stops instead of trembling.
        if (glm::dot(remaining, motion) <= 0.0f) {
            break;
        }
    }
    return at;
}

}  // namespace engine
