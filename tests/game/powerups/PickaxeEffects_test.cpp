/*
 * Checks the timed long and gold pickaxe effects from start to end: the pickaxe's type, mesh and
 * scale, the HUD bars, the events told and the damage done to rocks. A test builds a world with a
 * chosen effect length, starts an effect through AdvertWatched, advances the frames and compares
 * what the world shows. Tests that read events create the trace recorder before the world and note
 * its line count before the advert, so that start-up lines stay out of the result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mining/MineManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/powerups/EffectWorld.h"

namespace {

using game_testing::EffectWorld;

constexpr glm::vec3 NORMAL{1.0f};

// The pickaxe events the trace recorded, as (event, args) pairs in order.
std::vector<std::pair<std::string, nlohmann::json>> PickaxeEvents(
    const ui_testing::TraceRecorder& trace, std::size_t from = 0) {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (std::size_t i = from; i < trace.lines.size(); ++i) {
        const std::string& line = trace.lines[i];
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. The substr(6) below then drops "event " and leaves the JSON.
        if (line.rfind("event ", 0) != 0) {
            continue;
        }
        const nlohmann::json e = nlohmann::json::parse(line.substr(6));
        if (e["source"] == "PickaxeShapeManager") {
            out.emplace_back(e["event"].get<std::string>(), e["args"]);
        }
    }
    return out;
}

TEST(PickaxeEffects, LongThenGoldCombineAndEachEndRestoresOnlyItsOwnPart) {
    EffectWorld w({.effect = 4.0f});
    ASSERT_EQ(w.Type(), PickaxeType::normalT);
    ASSERT_EQ(w.HitDetectorScale(), NORMAL);

    w.AdvertWatched(LootType::longAxe);
    EXPECT_EQ(w.Type(), PickaxeType::longT);
    EXPECT_EQ(w.PickaxeScale(), glm::vec3(1.3f, 1.7f, 1.3f));
    EXPECT_EQ(w.HitDetectorScale(), glm::vec3(1.6f, 1.0f, 1.6f));
    EXPECT_TRUE(w.Object("HUD/Powerups/Long Bar").activeSelf());
    EXPECT_FALSE(w.Object("HUD/Powerups/Gold Bar").activeSelf());

    // Long runs from 0 to 4 s and gold from 1 to 5 s, so the checks fall at 1 s with both running,
    // at 4.1 s with gold alone and at 5.1 s with neither.
    w.Seconds(1.0);
    w.AdvertWatched(LootType::goldAxe);
    EXPECT_EQ(w.Type(), PickaxeType::longGoldT);
    EXPECT_EQ(w.PickaxeMesh(), engine::MeshShape::goldPickaxe);
    EXPECT_EQ(w.HitDetectorScale(), glm::vec3(1.6f, 1.0f, 1.6f)) << "long still runs";

    w.Seconds(3.1);  // long ran out at 4 s
    EXPECT_EQ(w.Type(), PickaxeType::goldT);
    EXPECT_EQ(w.PickaxeMesh(), engine::MeshShape::goldPickaxe);
    EXPECT_EQ(w.PickaxeScale(), NORMAL);
    EXPECT_EQ(w.HitDetectorScale(), NORMAL);
    EXPECT_FALSE(w.Object("HUD/Powerups/Long Bar").activeSelf());
    EXPECT_TRUE(w.Object("HUD/Powerups/Gold Bar").activeSelf());
    // Gold ends at 5 s and the clock stands at 4.1 s; the tolerance of 0.05 s allows for about
    // three frames of rounding.
    EXPECT_NEAR(w.pickaxe().Remaining(LootType::goldAxe), 0.9f, 0.05f);

    w.Seconds(1.0);
    EXPECT_EQ(w.Type(), PickaxeType::normalT);
    EXPECT_EQ(w.PickaxeMesh(), engine::MeshShape::pickaxe);
    EXPECT_FALSE(w.Object("HUD/Powerups/Gold Bar").activeSelf());
}

// The bar says how long is left in whole seconds, rounded up, as the updates come.
TEST(PickaxeEffects, TheBarShowsTheSecondsLeft) {
    EffectWorld w({.effect = 30.0f});
    w.AdvertWatched(LootType::longAxe);
    const auto seconds = [&] {
        return w.Get<engine::ui::Text>("HUD/Powerups/Long Bar/Bar/Seconds").text();
    };
    // At 0.6 s there are 29.4 s left, which rounds up to 30; later 19.4 gives 20 and 0.4 gives 1.
    // A text up to half a second old, from 29.9, 19.9 or 0.9, reads the same.
    w.Seconds(0.6);
    EXPECT_EQ(seconds(), "30s");
    w.Seconds(10.0);
    EXPECT_EQ(seconds(), "20s");
    w.Seconds(19.0);
    EXPECT_EQ(seconds(), "1s");
}

struct TimerCase {
    const char* name;
    float interval;
    float effect;
    // Updates expected over the effect: at 60 steps a second, 58 with exact arithmetic (one every
    // 31 frames); the runtime's step in single precision, 0.016666668 s, puts 30 frames already
    // past 0.5 s, hence the bounds.
    int fewest;
    // The upper bound of 60 is one update every 30 frames over the 1800 frames of a 30 s effect.
    int most;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class TimerUpdates : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerUpdates, ComeEveryIntervalPlusUpToAFrameAndDrainTheBar) {
    const TimerCase& c = GetParam();
    ui_testing::TraceRecorder trace({"sound", "ui.text", "panel", "analytics", "mine", "contact"});
    // The interval is read from scene data, so the case's value is written into the Miner's
    // component before the world is built.
    EffectWorld w({.effect = c.effect}, [&](nlohmann::json& scene) {
        for (auto& o : scene["objects"]) {
            if (o["name"] == "Miner") {
                for (auto& comp : o["components"]) {
                    if (comp["type"] == "PickaxeShapeManager") {
                        comp["timerUpdateEventDelay_Seconds"] = c.interval;
                    }
                }
            }
        }
    });
    const std::size_t from = trace.lines.size();
    w.AdvertWatched(LootType::goldAxe);
    auto& fill = w.Get<engine::ui::Image>("HUD/Powerups/Gold Bar/Bar/Fill");
    EXPECT_EQ(fill.fillAmount(), 1.0f) << "full at the start";

    // Frame by frame, noting the frames on which an update came.
    std::vector<int> updateFrames;
    // How many updates already have a frame number. The whole trace is read again after each
    // frame, and only the updates beyond this count are put down to the current frame.
    std::size_t counted = 0;
    // Runs 0.1 s, about six frames, past the effect's end, so that the last update and the hiding
    // of the bar are both covered.
    const int frames = static_cast<int>((c.effect + 0.1f) * 60.0f);
    for (int frame = 1; frame <= frames; ++frame) {
        w.Frames(1);
        const auto events = PickaxeEvents(trace, from);
        const auto updates = std::count_if(
            events.begin(), events.end(), [](const auto& e) { return e.first == "OnTimerUpdate"; });
        for (; counted < static_cast<std::size_t>(updates); ++counted) {
            updateFrames.push_back(frame);
        }
    }
    // For 0.5 s this is 30 frames, so gaps of 30 and 31 pass. With no updates, or just one, the
    // loop below has nothing to compare.
    const int intervalFrames = static_cast<int>(c.interval * 60.0f);
    for (std::size_t i = 1; i < updateFrames.size(); ++i) {
        const int gap = updateFrames[i] - updateFrames[i - 1];
        EXPECT_TRUE(gap == intervalFrames || gap == intervalFrames + 1) << "gap " << gap;
    }
    EXPECT_GE(static_cast<int>(updateFrames.size()), c.fewest);
    EXPECT_LE(static_cast<int>(updateFrames.size()), c.most);

    // Starting from the full length makes the first update report strictly less than it, and each
    // later one less than the one before.
    float lastLeft = c.effect;
    for (const auto& [event, args] : PickaxeEvents(trace, from)) {
        if (event == "OnTimerUpdate") {
            EXPECT_EQ(args[0][0], "goldAxe");
            EXPECT_LT(args[0][1].get<float>(), lastLeft);
            lastLeft = args[0][1].get<float>();
            EXPECT_EQ(args[0][2].get<float>(), c.effect);
        }
    }
    // The last update comes with less than one interval left. It may report slightly below zero,
    // because the final step can overshoot the end by up to a frame.
    if (!updateFrames.empty()) {
        EXPECT_LT(lastLeft, c.interval);
        EXPECT_GT(lastLeft, -1.0f / 60.0f);
    } else {
        EXPECT_EQ(fill.fillAmount(), 1.0f) << "no update: the bar stays full until hidden";
    }
    EXPECT_FALSE(w.Object("HUD/Powerups/Gold Bar").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, TimerUpdates,
                         ::testing::Values(TimerCase{"HalfSecondOverThirty", 0.5f, 30.0f, 57, 60},
                                           TimerCase{"IntervalLongerThanTheEffect", 5.0f, 3.0f, 0,
                                                     0}));

TEST(PickaxeEffects, AnEffectOfNoLengthStartsAndEndsWithinOneStep) {
    ui_testing::TraceRecorder trace({"sound", "ui.text", "ui.fill", "panel", "analytics"});
    EffectWorld w({.effect = 0.0f});
    const std::size_t from = trace.lines.size();
    w.AdvertWatched(LootType::longAxe);
    std::vector<std::string> told;
    for (const auto& [event, args] : PickaxeEvents(trace, from)) {
        told.push_back(event + " " + args.dump());
    }
    // ElementsAre fixes both order and number: the type changes before the matching timer or
    // effect event, and an OnTimerUpdate anywhere in between would fail the test.
    EXPECT_THAT(told, ::testing::ElementsAre(
                          R"(OnTypeChanged ["longT"])", R"(OnTimerStart ["longAxe"])",
                          R"(OnTypeChanged ["normalT"])", R"(OnLootEffectEnd ["longAxe"])",
                          R"(OnTimerEnd ["longAxe"])"));
    EXPECT_EQ(w.PickaxeScale(), NORMAL);
}

// Rocks hit straight by the pickaxe's head, each once, as the swing would.
TEST(PickaxeEffects, GoldEmptiesAnyUnlockedRockInOneHitWhileItRuns) {
    EffectWorld w({.effect = 2.0f});
    auto& head = *w.Object("Miner/Body/Hand/Swing/Pickaxe/Head").GetComponent<engine::Collider>();
    // Calls the rock's handler directly, with no physics contact needed, so the damage depends
    // only on the pickaxe's type at that moment.
    auto hpAfterHit = [&](const char* rock) {
        auto& r = w.Get<MineManager>(rock);
        r.OnAxeEnter(head);
        return r.CurrentHP();
    };
    // Read before any hit. It is also the expected starting value of Rock JSP 4 at the end, so
    // those two rocks must begin with equal HP.
    const int full = w.Get<MineManager>("Rocks/Rock JSP 1").CurrentHP();
    w.AdvertWatched(LootType::longAxe);
    EXPECT_EQ(hpAfterHit("Rocks/Rock JSP 1"), full - 1) << "long alone";
    // Long runs from 0 to 2 s and gold from 0.5 to 2.5 s. The later hits fall at 0.5 s with both,
    // at 2.1 s with gold alone and at 2.6 s with neither.
    w.Seconds(0.5);
    w.AdvertWatched(LootType::goldAxe);
    ASSERT_EQ(w.Type(), PickaxeType::longGoldT);
    EXPECT_EQ(hpAfterHit("Rocks/Rock JSP 2"), 0);
    w.Seconds(1.6);
    ASSERT_EQ(w.Type(), PickaxeType::goldT);
    EXPECT_EQ(hpAfterHit("Rocks/Rock JSP 3"), 0);
    w.Seconds(0.5);
    ASSERT_EQ(w.Type(), PickaxeType::normalT);
    EXPECT_EQ(hpAfterHit("Rocks/Rock JSP 4"), full - 1);
}

}  // namespace
