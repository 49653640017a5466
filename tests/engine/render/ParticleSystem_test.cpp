/*
 * Runs bursts of particles in small JSON scenes, loaded into a RuntimeFixture and advanced frame
 * by frame, and compares their age, count, positions, sizes and colours with values worked out by
 * hand. Frame counts stand for time: with EXACT_STEP, eight frames are one second. Bursts start by
 * playOnAwake, by a call to Play or by a BurstRepeater on the same object. Further tests follow
 * how the world's ParticleStepper counts playing systems, and which messages a scene with bad
 * components is refused with.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/ParticleStepper.h"
#include "engine/scene/SceneLoadError.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using engine::ParticleSystem;
using testing_support::RuntimeFixture;

// A scene of one system "Burst" at (1, 2, 3) with the given fields.
std::string BurstScene(const std::string& fields, const std::string& extra = "") {
    // The fields are bare JSON members that go inside the system's braces. The extra text lands
    // after those braces but still in the components array, so it must begin with a comma, and the
    // ParticleSystem stays at components[0], which the error paths rely on.
    return R"({"objects": [{"name": "Burst", "position": [1, 2, 3], "rotation": [0, 0, 0],
               "components": [{"type": "ParticleSystem", )" +
           fields + "}" + extra + "]}]}";
}

// A step that adds up exactly in floats, so that ages land on the expected times.
constexpr double EXACT_STEP = 0.125;

// The tolerance bounds the distance between the two points, not the difference on each axis.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(ParticleSystem, ABurstLivesItsLifetimeOnGameTimeThenEnds) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(BurstScene(R"("burstCount": 8, "lifetime": 1, "playOnAwake": true)"));
    auto& system = fixture.Get<ParticleSystem>("Burst");
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 8u);
    EXPECT_EQ(system.age(), 0.0f);

    // Seven steps of 0.125 make 0.875 of the 1 second lifetime; the eighth lands on 1 exactly and
    // must end the burst, so reaching the lifetime counts as its end.
    fixture.Frames(7, EXACT_STEP);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 8u);
    EXPECT_FLOAT_EQ(system.age(), 0.875f);

    fixture.Frames(1, EXACT_STEP);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0u);
}

TEST(ParticleSystem, IsStillUntilPlayedWithoutPlayOnAwake) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(BurstScene(R"("burstCount": 5)"));
    auto& system = fixture.Get<ParticleSystem>("Burst");
    fixture.Frames(3);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0u);
    system.Play();
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 5u);
}

// The tilt tells the object's own up axis apart from the world's, while gravity still pulls along
// the world's y.
TEST(ParticleSystem, ParticlesFlyUpTheObjectsAxisAndFallByGravity) {
    // No spread: every particle leaves along the object's up axis, here tilted by its rotation.
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(
        R"({"objects": [{"name": "Burst", "position": [1, 2, 3], "rotation": [30, 0, 40],
            "components": [{"type": "ParticleSystem", "burstCount": 3, "lifetime": 2,
                            "startSpeed": 4, "spreadAngle": 0, "gravity": 10,
                            "playOnAwake": true}]}]})");
    auto& system = fixture.Get<ParticleSystem>("Burst");
    const glm::vec3 up = system.transform().up();
    fixture.Frames(4, EXACT_STEP);
    const float t = 0.5f;
    // After 0.5 seconds a particle has flown 4 * 0.5 = 2 along the axis and fallen 5 * 0.25 =
    // 1.25. This is the closed formula: adding up velocity step by step, with gravity applied
    // before each move, would give a fall of 1.5625 over four steps and miss the tolerance.
    const glm::vec3 expected = glm::vec3(1, 2, 3) + up * 4.0f * t + glm::vec3(0, -5.0f * t * t, 0);
    for (std::size_t i = 0; i < system.particleCount(); ++i) {
        ExpectNear(system.ParticleAt(i).position, expected);
    }
}

struct Spread {
    const char* name;
    // Half-angle of the cone in degrees, measured from the object's up axis.
    float angle;
    // Whether some particle of a large burst should leave below the horizontal.
    bool someGoDown;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Spread& s, std::ostream* os) {
    *os << s.name;
}

class ParticleSpread : public ::testing::TestWithParam<Spread> {};

TEST_P(ParticleSpread, DirectionsStayInsideTheConeAtTheStartSpeed) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(BurstScene(R"("burstCount": 400, "lifetime": 5, "startSpeed": 2, "gravity": 0,
                               "spreadAngle": )" +
                            std::to_string(GetParam().angle)));
    auto& system = fixture.Get<ParticleSystem>("Burst");
    system.Play();
    fixture.Frames(2, EXACT_STEP);
    const float t = 0.25f;
    const float cosLimit = std::cos(glm::radians(GetParam().angle));
    bool wentDown = false;
    for (std::size_t i = 0; i < system.particleCount(); ++i) {
        // Without gravity the velocity is constant, so the way from the start point divided by the
        // time gives it back. The lifetime of 5 keeps the particles alive at 0.25 seconds.
        const glm::vec3 velocity = (system.ParticleAt(i).position - glm::vec3(1, 2, 3)) / t;
        ASSERT_NEAR(glm::length(velocity), 2.0f, 1e-3f) << "particle " << i;
        // The object is not rotated, so up is plus y and velocity.y over the speed of 2 is the
        // cosine of the angle from the axis. A 20 degree cone needs at least about 0.94.
        ASSERT_GE(velocity.y / 2.0f, cosLimit - 1e-4f) << "particle " << i;
        wentDown = wentDown || velocity.y < 0.0f;
    }
    // At 180 degrees the cosine limit is -1, which any direction meets, so only this check shows
    // that the burst really reaches the lower half.
    EXPECT_EQ(wentDown, GetParam().someGoDown);
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleSpread,
                         ::testing::Values(Spread{"Narrow", 20.0f, false},
                                           Spread{"Hemisphere", 90.0f, false},
                                           Spread{"Sphere", 180.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystem, SizeAndColourGoLinearlyOverLife) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(BurstScene(R"("burstCount": 2, "lifetime": 2, "startSize": 1, "endSize": 0.2,
                               "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0],
                               "playOnAwake": true)"));
    auto& system = fixture.Get<ParticleSystem>("Burst");
    // Frames add up from one row to the next: 0, then 4, then 12 steps, which are 0, 0.5 and 1.5
    // seconds of a 2 second life. At a quarter of it the size is 1 - 0.8 * 0.25 = 0.8, and at
    // three quarters it is 0.4.
    struct Moment {
        int frames;  // of EXACT_STEP since the last check
        float size;
        glm::vec4 color;
    };
    for (const Moment& m :
         {Moment{0, 1.0f, {1, 0, 0, 1}}, Moment{4, 0.8f, {0.75f, 0, 0.25f, 0.75f}},
          Moment{8, 0.4f, {0.25f, 0, 0.75f, 0.25f}}}) {
        fixture.Frames(m.frames, EXACT_STEP);
        SCOPED_TRACE(system.age());
        const ParticleSystem::Particle p = system.ParticleAt(1);
        EXPECT_NEAR(p.size, m.size, 1e-5f);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(p.color[c], m.color[c], 1e-5f) << "channel " << c;
        }
    }
}

TEST(ParticleSystem, PlayRestartsTheBurstFromWhereTheObjectIsNow) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(
        BurstScene(R"("burstCount": 6, "lifetime": 1, "gravity": 0, "playOnAwake": true)"));
    auto& system = fixture.Get<ParticleSystem>("Burst");
    fixture.Frames(6, EXACT_STEP);
    // Particles fly in world space: moving the object does not carry them.
    const glm::vec3 before = system.ParticleAt(0).position;
    // No frame runs between the move and the check, so the positions must be exactly equal.
    system.transform().SetPosition({10, 0, -4});
    EXPECT_EQ(system.ParticleAt(0).position, before);

    // Play is called at age 0.75 with the burst still running; it must drop that age and take the
    // object's new position as the start.
    system.Play();
    EXPECT_EQ(system.age(), 0.0f);
    for (std::size_t i = 0; i < system.particleCount(); ++i) {
        ExpectNear(system.ParticleAt(i).position, {10, 0, -4});
    }
    // A burst that has ended plays again in full.
    fixture.Frames(10, EXACT_STEP);
    ASSERT_FALSE(system.isPlaying());
    system.Play();
    EXPECT_EQ(system.particleCount(), 6u);
}

TEST(ParticleSystem, ASeededRunGivesTheSameBurst) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(BurstScene(R"("burstCount": 10, "spreadAngle": 180, "gravity": 0)"));
    auto& system = fixture.Get<ParticleSystem>("Burst");
    // One step after Play is needed because at age 0 the particles still sit together at the
    // object, and their random directions do not show yet.
    const auto burst = [&] {
        system.Play();
        fixture.Frames(1, EXACT_STEP);
        std::vector<glm::vec3> positions;
        for (std::size_t i = 0; i < system.particleCount(); ++i) {
            positions.push_back(system.ParticleAt(i).position);
        }
        return positions;
    };
    engine::Random::InitState(42);
    const auto first = burst();
    // Drawn without seeding again, this burst goes on from the random state the first one left, so
    // it must differ; otherwise equal bursts after a new seed would prove nothing.
    const auto other = burst();
    engine::Random::InitState(42);
    EXPECT_EQ(burst(), first);
    EXPECT_NE(other, first);
}

struct Freeze {
    const char* name;
    // Takes the fixture as an argument because the freeze is applied mid-burst, to a scene that
    // exists only once the test has loaded it.
    std::function<void(RuntimeFixture&)> apply;
};

void PrintTo(const Freeze& f, std::ostream* os) {
    *os << f.name;
}

class ParticleFreeze : public ::testing::TestWithParam<Freeze> {};

// The burst is frozen at 0.25 seconds. The 20 frames that follow would last 2.5 seconds, well
// beyond its lifetime of 1, so a clock that still ran would end it. A frozen burst still counts as
// playing.
TEST_P(ParticleFreeze, TheBurstStandsStill) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(BurstScene(R"("burstCount": 4, "lifetime": 1, "playOnAwake": true)"));
    auto& system = fixture.Get<ParticleSystem>("Burst");
    fixture.Frames(2, EXACT_STEP);
    const glm::vec3 before = system.ParticleAt(3).position;
    GetParam().apply(fixture);
    fixture.Frames(20, EXACT_STEP);
    EXPECT_FLOAT_EQ(system.age(), 0.25f);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.ParticleAt(3).position, before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleFreeze,
    ::testing::Values(
        Freeze{"TimeScaleZero", [](RuntimeFixture& f) { f.world().time().SetTimeScale(0.0f); }},
        Freeze{"ObjectInactive", [](RuntimeFixture& f) { f.Object("Burst").SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The stepper holds a system only while it plays and is active: one switched off mid-burst comes
// back on at the age it left, one destroyed mid-burst leaves no trace, and ended bursts leave.
TEST(ParticleStepper, StepsOnlyThePlayingSystems) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(R"({"objects": [
        {"name": "Short", "components": [{"type": "ParticleSystem", "lifetime": 0.5,
                                          "playOnAwake": true}]},
        {"name": "Gone", "components": [{"type": "ParticleSystem", "playOnAwake": true}]},
        {"name": "Idle", "components": [{"type": "ParticleSystem", "lifetime": 1}]}]})");
    auto& stepper = fixture.world().Service<engine::ParticleStepper>();
    auto& idle = fixture.Get<ParticleSystem>("Idle");
    // Idle has no playOnAwake, so only Short and Gone are counted.
    EXPECT_EQ(stepper.playingCount(), 2u);

    fixture.world().scene().Destroy(fixture.Object("Gone"));
    // Four steps are exactly Short's lifetime of 0.5 seconds; with Gone destroyed before them,
    // nobody is left to step.
    fixture.Frames(4, EXACT_STEP);
    EXPECT_FALSE(fixture.Get<ParticleSystem>("Short").isPlaying());
    EXPECT_EQ(stepper.playingCount(), 0u);

    idle.Play();
    fixture.Frames(3, EXACT_STEP);
    fixture.Object("Idle").SetActive(false);
    EXPECT_EQ(stepper.playingCount(), 0u);
    // These four frames pass while Idle is inactive and must not age it: 3 steps before and 4
    // after make 0.875 seconds, and one more reaches its lifetime of 1.
    fixture.Frames(4, EXACT_STEP);
    fixture.Object("Idle").SetActive(true);
    EXPECT_EQ(stepper.playingCount(), 1u);
    fixture.Frames(4, EXACT_STEP);
    EXPECT_FLOAT_EQ(idle.age(), 0.875f);
    EXPECT_TRUE(idle.isPlaying());
    fixture.Frames(1, EXACT_STEP);
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(stepper.playingCount(), 0u);
}

// One load reports all five bad fields together. The whole list is compared, so the order of the
// messages matters as well as their text.
TEST(ParticleSystem, BadFieldsAreReportedWithTheirPaths) {
    RuntimeFixture fixture(engine::EngineRegistry());
    try {
        fixture.Load(BurstScene(R"("burstCount": 0, "lifetime": 0, "spreadAngle": 200,
                                   "startSize": -1, "endSize": -0.5)"));
        FAIL() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        const std::string prefix = "test.json: $.objects[0].components[0].";
        EXPECT_EQ(e.errors(),
                  (std::vector<std::string>{
                      prefix + "burstCount: expected 1 to 10000 particles a burst, got 0",
                      prefix + "lifetime: expected a lifetime above 0 seconds",
                      prefix + "spreadAngle: expected a half-angle from 0 to 180 degrees",
                      prefix + "startSize: expected a size of 0 or more",
                      prefix + "endSize: expected a size of 0 or more"}));
    }
}

TEST(BurstRepeater, PlaysTheBurstAgainEveryInterval) {
    RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(BurstScene(R"("burstCount": 3, "lifetime": 2)",
                            R"(, {"type": "BurstRepeater", "interval": 0.5})"));
    auto& system = fixture.Get<ParticleSystem>("Burst");
    // The scene sets no playOnAwake, so it is the repeater that started this first burst.
    EXPECT_TRUE(system.isPlaying());
    fixture.Frames(3, EXACT_STEP);
    EXPECT_FLOAT_EQ(system.age(), 0.375f);
    // Five steps make 0.625 seconds. The burst was played again at 0.5, long before its lifetime
    // of 2 was over, and has aged 0.125 since.
    fixture.Frames(2, EXACT_STEP);
    EXPECT_FLOAT_EQ(system.age(), 0.125f);
}

// The path names the repeater itself, here components[0], since the fault is a missing neighbour
// and not one of its fields.
TEST(BurstRepeater, WithoutAParticleSystemTheSceneIsRefused) {
    RuntimeFixture fixture(engine::EngineRegistry());
    try {
        fixture.Load(R"({"objects": [{"name": "Burst", "components": [
            {"type": "BurstRepeater", "interval": 0.5}]}]})");
        FAIL() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        EXPECT_EQ(e.errors(),
                  std::vector<std::string>{"test.json: $.objects[0].components[0]: "
                                           "needs a ParticleSystem on the same object"});
    }
}

}  // namespace
