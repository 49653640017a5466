#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactHandler.h"
#include "game/composition/GameTypes.h"
#include "game/frame/TagNames.h"
#include "game/player/PlayerAnimationManager.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// Counts the pickaxe's contacts with the object it sits on.
class AxeCounter : public engine::Component, public engine::ContactHandler {
public:
    int enters = 0;
    int exits = 0;
    void OnContactEnter(engine::Collider& other) override {
        enters += other.gameObject().CompareTag(TagNames::Axe) ? 1 : 0;
    }
    void OnContactExit(engine::Collider& other) override {
        exits += other.gameObject().CompareTag(TagNames::Axe) ? 1 : 0;
    }
};

// The default miner swinging: its pickaxe head sweeps an arc in front of it, so a target at the
// bottom of the arc is struck, left and struck again on every swing.
TEST(MinerSwing, ThePickaxeLeavesAndReentersWhatItStrikesEverySwing) {
    RuntimeFixture fixture(GameRegistry());
    fixture.runtime().LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
    fixture.Get<PlayerAnimationManager>("Miner").StartHitting();
    engine::Transform& head = fixture.Object("Miner/Body/Hand/Swing/Pickaxe/Head").transform();

    // Find the bottom of the arc over one swing.
    glm::vec3 lowest = head.position();
    glm::vec3 highest = head.position();
    for (int i = 0; i < 36; ++i) {
        fixture.Frames(1);
        if (head.position().y < lowest.y) {
            lowest = head.position();
        }
        highest.y = std::max(highest.y, head.position().y);
    }
    EXPECT_GT(highest.y - lowest.y, 0.5f) << "the swing moves the head a good way";

    engine::SceneObject& target = fixture.world().scene().CreateObject("Target");
    target.transform().SetPosition(lowest);
    auto& box = target.AddComponent<engine::BoxCollider>();
    box.size = glm::vec3(0.3f);
    box.isTrigger = true;
    auto& counter = target.AddComponent<AxeCounter>();

    fixture.Seconds(1.8);  // three swings
    EXPECT_GE(counter.enters, 3);
    EXPECT_LE(counter.enters - counter.exits, 1);
    EXPECT_GE(counter.exits, 2);
}

}  // namespace
