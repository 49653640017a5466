#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

// A capsule that walks: always upright, `height` from end to end with caps of `radius`, its
// centre at `center` in its object's space. It moves only when told to. SimpleMove slides it
// along solid colliders, lifts it over steps up to `stepOffset` and up slopes up to `slopeLimit`
// degrees, lets gravity pull it down, and keeps it `skinWidth` away from what it touches.
// Triggers never block it; it is a solid collider itself, so triggers see it enter and leave.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;

    // Moves for this frame's game time at `velocity` (units per second) across the ground: the
    // vertical part is ignored, and gravity pulls the controller down until it stands on
    // something. Returns isGrounded(). Does nothing while the controller is inactive.
    bool SimpleMove(const glm::vec3& velocity);
    // Whether the last move ended standing on ground no steeper than slopeLimit.
    bool isGrounded() const { return grounded_; }

    bool trigger() const override { return false; }
    void CheckSceneData(scene::DataCheck& check) const override;
    static void Describe(scene::FieldsOf<CharacterController>& f);

protected:
    glm::vec4 ShapeSize(const glm::vec3& worldScale) const override;
    std::unique_ptr<btConvexShape> CreateShape() const override;
    void ResizeShape(btConvexShape& shape, const glm::vec4& size) const override;
    glm::quat ShapeRotation(const WorldPose&) const override { return {1.0f, 0.0f, 0.0f, 0.0f}; }

private:
    // Where one try at a frame's move ended: the capsule's centre, and what it came down on.
    struct Landing {
        glm::vec3 center{0.0f};
        bool grounded = false;     // on walkable ground
        bool onSomething = false;  // on anything, walkable or not
        float contactHeight = 0.0f;
    };
    // One try at a frame's move of the capsule's centre from `at`: up by `lift` (less under a
    // ceiling), `across` with sliding, then down by the lift and `fall`.
    Landing Walk(glm::vec3 at, const glm::vec3& across, float lift, float fall,
                 float minGroundNormal) const;
    // The end of a try: the capsule's centre from `at` down by at most `drop`, onto what is below.
    Landing Land(glm::vec3 at, float drop, float minGroundNormal) const;
    // What stood in the way of a slide: whether anything was walkable ground or had its top no
    // higher than `stepTop`, so that stepping up might pass it.
    struct Obstacle {
        float stepTop;
        bool steppable = false;
    };
    // Moves the capsule's centre from `at` by `motion`, sliding along what blocks it; with
    // `wallsUpright` surfaces too steep to stand on are treated as upright walls. Notes in
    // `*obstacle` what it met.
    glm::vec3 Slide(glm::vec3 at, const glm::vec3& motion, float minGroundNormal, bool wallsUpright,
                    Obstacle* obstacle = nullptr) const;

    float verticalSpeed_ = 0.0f;
    bool grounded_ = false;
    // The physics world's solid version when the last move ended: the capsule stood clear then.
    std::uint64_t settledVersion_ = 0;
};

}  // namespace engine
