#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshShape.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

struct Mesh;
class ParticleStepper;

// A burst of particles thrown out of its object. Play() sends `burstCount` particles from the
// object's world position at that moment, each at `startSpeed` in its own random direction inside
// a cone of half-angle `spreadAngle` degrees around the object's up axis (180: every direction),
// falling by `gravity` (world units per second squared, down world -y). Over `lifetime` seconds
// of game time each particle's size goes linearly from `startSize` to `endSize` and its colour
// from `startColor` to `endColor`; then the burst is over. Particles fly in world space: moving
// the object after Play() leaves them be. The ParticleStepper advances active systems while they
// play; the renderer draws each playing one as instances of a unit `shape` in one call.
class ParticleSystem : public Component {
public:
    // One particle as drawn: its centre in world space, the edge of its unit shape and colour.
    struct Particle {
        glm::vec3 position;
        float size;
        glm::vec4 color;
    };

    // Particles a burst throws, 1 to MAX_BURST_COUNT (each burst holds its particles at once).
    static constexpr std::int32_t MAX_BURST_COUNT = 10'000;
    std::int32_t burstCount = 12;
    float lifetime = 1.0f;
    float startSpeed = 3.0f;
    float spreadAngle = 45.0f;
    float gravity = 9.81f;
    float startSize = 0.2f;
    float endSize = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    MeshShape shape = MeshShape::box;
    bool playOnAwake = false;

    // Starts the burst again from the object's current world position, with fresh directions
    // from engine::Random. The particle buffer only grows when `burstCount` did.
    void Play();
    bool isPlaying() const { return playing_; }
    // Game seconds since the last Play().
    float age() const { return age_; }
    // The particles alive now: the whole burst while playing, none after.
    std::size_t particleCount() const { return playing_ ? velocities_.size() : 0; }
    Particle ParticleAt(std::size_t index) const;
    // The unit shape each particle shows, scaled by its size.
    const Mesh& mesh() const;

    // Moves the burst on by `seconds` of game time; the ParticleStepper calls it every frame while
    // the burst plays. A burst played during a frame first moves in the next, so it always shows
    // once at age 0.
    void Advance(float seconds);

    static void Describe(scene::FieldsOf<ParticleSystem>& f);
    void CheckSceneData(scene::DataCheck& check) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleStepper;

    // On the stepper's list while playing and active.
    void WakeStepper();

    std::vector<glm::vec3> velocities_;
    glm::vec3 origin_{0.0f};
    float age_ = 0.0f;
    int playedFrame_ = -1;
    bool playing_ = false;
    // The stepper whose list holds this system, null while off every list.
    ParticleStepper* stepper_ = nullptr;
};

}  // namespace engine
