/*
 * Keeps one burst as a start point, an age and one velocity per particle, and works out what to
 * draw from these on demand. Play() fills the velocities, sets the age to 0 and puts an active
 * system on the stepper's list; each step then calls Advance(), which changes only the age and the
 * playing flag. ParticleAt() turns the age into position, size and colour. Disabling takes the
 * system off the list but keeps the burst, so enabling picks it up at the same age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleStepper.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {
namespace {

// A direction uniform over the cap of the unit sphere within `halfAngle` radians of `axis`:
// the cosine to the axis is uniform on [cos halfAngle, 1], the turn around it uniform.
glm::vec3 DirectionInCone(const glm::vec3& axis, float halfAngle) {
    const float cosine = Random::Range(std::cos(halfAngle), 1.0f);
    // Rounding could push the squared cosine just over 1; the clamp keeps the root from giving
    // NaN.
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const float turn = Random::Range(0.0f, glm::two_pi<float>());
    // The helper must not lie along the axis, or the cross product would shrink to zero and could
    // not be normalised. For an axis of (0, 1, 0) the x axis is taken, giving side (0, 0, 1) and
    // other (1, 0, 0).
    const glm::vec3 helper =
        std::abs(axis.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 side = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 other = glm::cross(axis, side);
    return cosine * axis + sine * (std::cos(turn) * side + std::sin(turn) * other);
}

}  // namespace

void ParticleSystem::Describe(scene::FieldsOf<ParticleSystem>& f) {
    f.Field("burstCount", &ParticleSystem::burstCount)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("shape", &ParticleSystem::shape)
        .Field("playOnAwake", &ParticleSystem::playOnAwake);
}

void ParticleSystem::CheckSceneData(scene::DataCheck& check) const {
    if (burstCount < 1 || burstCount > MAX_BURST_COUNT) {
        check.Error("burstCount", "expected 1 to " + std::to_string(MAX_BURST_COUNT) +
                                      " particles a burst, got " + std::to_string(burstCount));
    }
    // Written as a negated comparison so that NaN is reported too.
    if (!(lifetime > 0.0f)) {
        check.Error("lifetime", "expected a lifetime above 0 seconds");
    }
    if (!(spreadAngle >= 0.0f && spreadAngle <= 180.0f)) {
        check.Error("spreadAngle", "expected a half-angle from 0 to 180 degrees");
    }
    if (!(startSize >= 0.0f)) {
        check.Error("startSize", "expected a size of 0 or more");
    }
    if (!(endSize >= 0.0f)) {
        check.Error("endSize", "expected a size of 0 or more");
    }
}

void ParticleSystem::Awake() {
    // Room for the burst is set aside here, so a first Play() with the same burstCount need not
    // allocate.
    velocities_.reserve(static_cast<std::size_t>(std::max(burstCount, 0)));
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnEnable() {
    if (playing_) {
        WakeStepper();
    }
}

void ParticleSystem::OnDisable() {
    if (stepper_ != nullptr) {
        stepper_->Drop(*this);
    }
}

void ParticleSystem::WakeStepper() {
    if (ParticleStepper* stepper = world().Find<ParticleStepper>()) {
        stepper->Wake(*this);
    }
}

void ParticleSystem::Play() {
    velocities_.resize(static_cast<std::size_t>(std::max(burstCount, 0)));
    origin_ = transform().position();
    const glm::vec3 axis = glm::normalize(transform().up());
    const float halfAngle = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (glm::vec3& velocity : velocities_) {
        velocity = startSpeed * DirectionInCone(axis, halfAngle);
    }
    age_ = 0.0f;
    playedFrame_ = time().frameCount();
    playing_ = true;
    // A burst played on an inactive object waits at age 0 until OnEnable() lists it. Replaying a
    // listed system adds no second entry, since Wake() looks at stepper_ first.
    if (isActiveAndEnabled()) {
        WakeStepper();
    }
}

void ParticleSystem::Advance(float seconds) {
    if (!playing_ || seconds <= 0.0f || playedFrame_ == time().frameCount()) {
        return;
    }
    age_ += seconds;
    if (age_ >= lifetime) {
        playing_ = false;
    }
}

ParticleSystem::Particle ParticleSystem::ParticleAt(std::size_t index) const {
    GEM_ASSERT(index < particleCount(), "ParticleAt() past the particles alive");
    // Positions follow from the age in closed form, so no error builds up from step to step.
    const float t = age_;
    // With a lifetime of 1 and the default sizes, age 0.5 gives life 0.5 and size 0.1. A lifetime
    // of 0 or less counts as fully run, which avoids the division.
    const float life = lifetime > 0.0f ? std::clamp(t / lifetime, 0.0f, 1.0f) : 1.0f;
    const glm::vec3 fall{0.0f, -0.5f * gravity * t * t, 0.0f};
    return {origin_ + velocities_[index] * t + fall, glm::mix(startSize, endSize, life),
            glm::mix(startColor, endColor, life)};
}

const Mesh& ParticleSystem::mesh() const {
    return ProceduralMeshes::Get({shape, glm::vec3(1.0f), 0, 0});
}

}  // namespace engine
