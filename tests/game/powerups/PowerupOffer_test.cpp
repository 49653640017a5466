/*
 * Follows a power-up offer from the touch of its pickup to the button that answers it, largely by
 * way of the trace. Touch opens an offer without any walking, while one test brings the miner
 * there by pointer input so that the joystick takes part. Close rejects the power-up on the press
 * itself, whereas Watch is answered when the advert ends. Each kind has its own offer, and the
 * last test opens both to show that an answer stays with its kind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "tests/game/powerups/PowerupWorld.h"

namespace {

using powerup_testing::Offer;
using powerup_testing::OfferButton;
using powerup_testing::PowerupWorld;
using ::testing::ElementsAre;

// Closing: the offer hides, the click sounds, then OnLootUIRejected names the power-up; no
// advert, the world runs on.
TEST(PowerupOffer, CloseHidesTheOfferClicksThenRejectsItsPowerup) {
    PowerupWorld game;
    game.Touch(LootType::goldAxe);
    ASSERT_TRUE(game.Shown(Offer(LootType::goldAxe)));
    // Marks the trace after the offer has opened, so only what the press causes is compared.
    const std::size_t pressed = game.trace.lines.size();
    game.Press(OfferButton(LootType::goldAxe, "Close"));
    std::vector<std::string> told;
    for (std::size_t i = pressed; i < game.trace.lines.size(); ++i) {
        // Lines that name UIFlowController are left out, so their place among the others is not
        // tested.
        if (game.trace.lines[i].find("UIFlowController") == std::string::npos) {
            told.push_back(game.trace.lines[i]);
        }
    }
    // Matches the whole list in order, so an extra line, such as one for an advert, fails here
    // too.
    EXPECT_THAT(
        told,
        ElementsAre(
            R"(panel {"type":"goldAxeLoot","shown":false})",
            R"(sound {"type":"UI","action":"play"})",
            R"(event {"source":"UILootManager","event":"OnLootUIRejected","args":["goldAxe"]})"));
    EXPECT_FALSE(game.Shown(Offer(LootType::goldAxe)));
    EXPECT_EQ(game.TimeScale(), 1.0f);
}

// A finger walks the miner into a pickup: the offer of its kind opens with the pickup sound, the
// stick lets go and the miner stops, though the finger stays down and moves on.
TEST(PowerupOffer, TouchingAPickupOpensItsOfferPlaysItsSoundAndStopsTheMiner) {
    PowerupWorld game(5.0f, powerup_testing::AddPickupEast);
    // One frame with pointer input: BeginFrame first, then the change, then the world's frame that
    // reacts to it.
    auto frame = [&](const std::function<void(engine::Input&)>& happen) {
        game.world.input().BeginFrame();
        happen(game.world.input());
        game.world.Frames(1);
    };
    const glm::vec2 down{540, 1400};
    frame([&](engine::Input& in) { in.PressPointer(down); });
    // The drag gets a frame of its own after the press; 90 to the right of where the finger went
    // down tilts the stick east.
    frame([&](engine::Input& in) { in.MovePointer(down + glm::vec2(90, 0)); });
    engine::Transform& miner = game.world.Object("Miner").transform();
    auto& joystick = game.world.Get<engine::ui::Joystick>("Joystick");
    // Ends as soon as the offer opens, or after 120 frames if it does not; the assertion after the
    // loop then reports how far the miner got.
    for (int i = 0; i < 120 && !game.Shown(Offer(LootType::goldAxe)); ++i) {
        ASSERT_FALSE(game.Shown(Offer(LootType::longAxe)));
        game.world.Frames(1);
    }
    ASSERT_TRUE(game.Shown(Offer(LootType::goldAxe))) << "walked to " << miner.position().x;
    // The finger is still down and off to the right, so zero means the stick has let go by itself.
    EXPECT_EQ(joystick.Horizontal(), 0.0f);
    EXPECT_THAT(game.Lines("sound"), ElementsAre(R"(sound {"type":"Loot","action":"play"})"));

    frame([&](engine::Input& in) { in.MovePointer(down + glm::vec2(0, -90)); });
    game.world.Seconds(0.1);
    // Taken after the finger has moved again, so the next 0.3 s show whether that move still
    // drives the miner.
    const glm::vec3 stopped = miner.position();
    game.world.Seconds(0.3);
    EXPECT_EQ(joystick.Vertical(), 0.0f);
    EXPECT_NEAR(glm::distance(miner.position(), stopped), 0.0f, 1e-4f);
}

struct BothOpen {
    LootType kind;
    const char* button;  // "Watch" or "Close"
    // Written without the leading "On", which the test adds.
    const char* answer;  // the event that answers the offer
};
void PrintTo(const BothOpen& c, std::ostream* os) {
    *os << engine::EnumName(c.kind) << " " << c.button;
}

class BothOffersOpen : public ::testing::TestWithParam<BothOpen> {};

// With both offers open, each offer's buttons answer their own power-up and close their own
// panel only.
TEST_P(BothOffersOpen, EachButtonAnswersOnlyItsOwnKind) {
    const BothOpen& c = GetParam();
    const LootType other = c.kind == LootType::longAxe ? LootType::goldAxe : LootType::longAxe;
    PowerupWorld game;
    game.Touch(LootType::longAxe);
    game.Touch(LootType::goldAxe);
    game.Press(OfferButton(c.kind, c.button));
    // Outlasts the advert, whose end raises OnLootAdFinish; after Close the time just passes.
    game.world.Seconds(5.1);
    EXPECT_FALSE(game.Shown(Offer(c.kind)));
    EXPECT_TRUE(game.Shown(Offer(other)));
    const std::string kind(engine::EnumName(c.kind));
    // Expects exactly one such event, carrying this kind: a second one for the other offer would
    // fail.
    EXPECT_THAT(game.Lines(R"("event":"On)" + std::string(c.answer)),
                ElementsAre(::testing::HasSubstr(R"("args":[")" + kind + R"("])")));
}

INSTANTIATE_TEST_SUITE_P(Table, BothOffersOpen,
                         ::testing::Values(BothOpen{LootType::longAxe, "Watch", "LootAdFinish"},
                                           BothOpen{LootType::longAxe, "Close", "LootUIRejected"},
                                           BothOpen{LootType::goldAxe, "Watch", "LootAdFinish"},
                                           BothOpen{LootType::goldAxe, "Close", "LootUIRejected"}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the parts are joined without a space, as in longAxeWatch.
                             return std::string(engine::EnumName(info.param.kind)) +
                                    info.param.button;
                         });

}  // namespace
