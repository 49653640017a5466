#include "game/ui/FirstPlayGuide.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/autopilot/Autopilot.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SavedKeys.h"
#include "game/progression/UpgradeManager.h"
#include "game/ui/FramedPlace.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using game_testing::MainSceneWorld;
using Step = FirstPlayGuide::Step;

constexpr const char* HINT = "First Move Hint";
constexpr const char* PLATE = "First Move Hint/Plate";
constexpr const char* CAPTION = "First Move Hint/Plate/Caption";

// A data directory of the test's own, holding `saved` (ints, and bools as 0 or 1 under
// "HintDone"); each Start is a new start of the game from what is saved there.
class Guide {
public:
    explicit Guide(const std::map<std::string, int>& saved)
        : previous_(engine::DataDirectory::Get()) {
        engine::DataDirectory::Override(dir_.Path());
        PreferenceStore& store = PreferenceStore::Instance();
        for (const auto& [key, value] : saved) {
            if (key == "HintDone") {
                store.SetBool(key, value != 0);
            } else {
                store.SetInt(key, value);
            }
        }
        store.Save();
        Start();
    }
    ~Guide() {
        world.reset();
        engine::DataDirectory::Override(previous_);
    }
    void Start() {
        // A new name each start drops the process-wide store, as a new process would.
        ++starts_;
        world.reset();
        engine::DataDirectory::Override(starts_ % 2 ? dir_.Path() / "." : dir_.Path());
        world = std::make_unique<MainSceneWorld>();
        world->Frames(2);
    }
    FirstPlayGuide& guide() { return world->Get<FirstPlayGuide>(HINT); }
    // The step whose caption shows, after checking that the plate and the caption agree.
    std::optional<Step> Showing() {
        const bool caption = world->Object(CAPTION).activeInHierarchy();
        EXPECT_EQ(caption, guide().showing());
        if (!caption) {
            return std::nullopt;
        }
        EXPECT_TRUE(world->Object(PLATE).activeInHierarchy());
        return guide().step();
    }
    std::string Text() { return world->Get<engine::ui::Text>(CAPTION).text(); }

    std::unique_ptr<MainSceneWorld> world;

private:
    storetest::TempDir dir_;
    std::filesystem::path previous_;
    int starts_ = 0;
};

// The caption the shipped scene gives a step.
std::string SceneCaption(Step step) {
    std::ifstream in(GEM_ASSETS_DIR "/scenes/main.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const nlohmann::json& object : scene["objects"]) {
        for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
            if (c["type"] == "FirstPlayGuide") {
                return c["captions"][static_cast<std::size_t>(step)];
            }
        }
    }
    return "no guide in the scene";
}

struct StartCase {
    const char* name;
    std::map<std::string, int> saved;
    std::optional<Step> showing;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class GuideAtStart : public ::testing::TestWithParam<StartCase> {};

// What a start shows follows from the saved game alone, saved before the guide existed or not: a
// game already past a step never shows its caption, and a step saved done never shows again.
TEST_P(GuideAtStart, ShowsTheFirstStepDueThatTheSavedGameIsNotPast) {
    const StartCase& c = GetParam();
    Guide play(c.saved);
    EXPECT_EQ(play.Showing(), c.showing);
    if (c.saved.empty()) {
        EXPECT_TRUE(play.world->Object(PLATE).activeInHierarchy()) << "the hint's plate";
    }
    if (c.showing) {
        // The step's own line, as the scene words it.
        EXPECT_EQ(play.Text(), SceneCaption(*c.showing));
    }
    if (!c.saved.contains("GuideDone")) {
        EXPECT_FALSE(PreferenceStore::Instance().HasKey(SavedKeys::GUIDE_DONE))
            << "a start alone writes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuideAtStart,
    ::testing::Values(
        StartCase{"AFreshStartShowsTheMoveHintAlone", {}, std::nullopt},
        StartCase{"MovedButNothingMined", {{"HintDone", 1}}, Step::Mine},
        StartCase{"AFullBackpack", {{"HintDone", 1}, {"JSP", 20}}, Step::Sell},
        StartCase{"CoinsForAStepAndNothingBought", {{"HintDone", 1}, {"COIN", 40}}, Step::Buy},
        StartCase{
            "CoinsForTheGate", {{"HintDone", 1}, {"COIN", 160}, {"MagnetUpLvl", 1}}, Step::Pay},
        StartCase{"NeededStonesAndNothingElseToDo",
                  {{"HintDone", 1}, {"COIN", 5}, {"JSP", 3}, {"BridgeOneRem", 100}},
                  Step::Deliver},
        StartCase{"AGatePaidShowsBuyingAndSellingDoneToo",
                  {{"HintDone", 1}, {"COIN", 40}, {"BridgeOneRem", 100}, {"JSP", 20}},
                  std::nullopt},
        StartCase{"AnUpgradeBoughtAndAGatePaid",
                  {{"HintDone", 1}, {"COIN", 160}, {"MagnetUpLvl", 1}, {"BridgeOneRem", 140}},
                  std::nullopt},
        StartCase{"ADeliveryMade",
                  {{"HintDone", 1}, {"COIN", 5}, {"JSP", 3}, {"JSPREM", 200}},
                  std::nullopt},
        StartCase{"EveryStepSavedDoneOnAFreshGame",
                  {{"HintDone", 1}, {"JSP", 20}, {"GuideDone", FirstPlayGuide::ALL_DONE}},
                  std::nullopt},
        StartCase{"MiningSavedDone", {{"HintDone", 1}, {"GuideDone", 1}}, std::nullopt}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// A step taken in play hides its caption at once and is saved on its own; the next start never
// shows it again, even where the game's state alone would not tell.
TEST(GuideInPlay, AStepTakenIsSavedAndNeverShownAgain) {
    Guide play({{"HintDone", 1}, {"COIN", 40}});
    ui_testing::TraceRecorder trace;
    ASSERT_EQ(play.Showing(), Step::Buy);
    play.world->Get<UpgradeManager>("Game").UnlockNext(UpgradeType::MagnetRadius);
    play.world->Frames(1);
    EXPECT_EQ(play.Showing(), std::nullopt);
    EXPECT_FALSE(play.world->Object(PLATE).activeInHierarchy()) << "no empty plate";
    const int saved = PreferenceStore::Instance().GetInt(SavedKeys::GUIDE_DONE, 0);
    for (Step step : {Step::Mine, Step::Sell, Step::Buy}) {
        EXPECT_TRUE(saved & (1 << static_cast<int>(step))) << FirstPlayGuide::StepName(step);
    }
    EXPECT_THAT(trace.lines, ::testing::Contains(R"(save {"keys":["guidedone"]})"));

    // The upgrade undone behind the game's back: the saved step still holds.
    PreferenceStore::Instance().SetInt("MagnetUpLvl", 0);
    PreferenceStore::Instance().Save();
    play.Start();
    EXPECT_EQ(play.world->Get<UpgradeManager>("Game").GetLastUnlockedsOf(UpgradeType::MagnetRadius),
              0);
    EXPECT_EQ(play.Showing(), std::nullopt);
}

// The default world played by the autopilot from a fresh start until the first gate is paid:
// the captions come up in the steps' order, none after its step was taken, and the steps the bot
// met are saved done.
TEST(GuideInPlay, TheBotMeetsTheCaptionsInOrder) {
    Guide play({});
    Autopilot bot(Autopilot::Options{});
    bot.Begin(play.world->runtime());
    std::vector<Step> firstShown;
    bool late = false;
    for (double t = 0.0; t < 600.0 && !play.guide().Done(Step::Pay); t += MainSceneWorld::STEP) {
        play.world->input().BeginFrame();
        ASSERT_TRUE(bot.BeforeStep(play.world->runtime()));
        play.world->Frames(1);
        bot.AfterStep(play.world->runtime());
        const FirstPlayGuide& guide = play.guide();
        if (!guide.showing()) {
            continue;
        }
        late = late || guide.Done(guide.step());
        if (std::find(firstShown.begin(), firstShown.end(), guide.step()) == firstShown.end()) {
            firstShown.push_back(guide.step());
        }
    }
    bot.End(play.world->runtime());
    ASSERT_TRUE(play.guide().Done(Step::Pay)) << "the first gate paid within ten minutes";
    EXPECT_FALSE(late) << "a caption shown after its step was taken";
    ASSERT_GE(firstShown.size(), 3u);
    EXPECT_EQ(firstShown.front(), Step::Mine);
    EXPECT_TRUE(std::is_sorted(firstShown.begin(), firstShown.end())) << [&] {
        std::string order;
        for (Step s : firstShown) {
            order += std::string(FirstPlayGuide::StepName(s)) + " ";
        }
        return order;
    }();
    EXPECT_NE(std::find(firstShown.begin(), firstShown.end(), Step::Pay), firstShown.end())
        << "the gate's caption before the first coin paid";
    const int saved = PreferenceStore::Instance().GetInt(SavedKeys::GUIDE_DONE, 0);
    for (Step step : {Step::Mine, Step::Sell, Step::Pay}) {
        EXPECT_TRUE(saved & (1 << static_cast<int>(step))) << FirstPlayGuide::StepName(step);
    }
}

// On the five screen shapes players bring, with the miner on each island in turn: the plate the
// hint and the captions show on covers no place of that island (its point and the pad's edges
// around it), no part of the HUD and not the resting joystick.
TEST(GuidePlate, CoversNoPlaceNorTheHudNorTheJoystick) {
    const glm::vec3 islandCentres[] = {{0, 0, 0}, {24, 0, 0}, {24, 0, 20}};
    const glm::vec2 islandHalves[] = {{11, 9}, {9, 8}, {11, 8.5f}};
    constexpr float PLACE_RADIUS = 1.3f;
    for (const glm::vec2 screen :
         {glm::vec2(540, 1170), glm::vec2(1080, 2340), glm::vec2(1080, 1920), glm::vec2(1280, 720),
          glm::vec2(1920, 1080)}) {
        const std::string size =
            std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        SCOPED_TRACE(size);
        MainSceneWorld world;
        world.input().SetScreenSize(screen);
        world.Frames(1);
        ASSERT_TRUE(world.Object(PLATE).activeInHierarchy());
        const engine::ui::Rect plate = world.Get<engine::ui::RectTransform>(PLATE).ScreenRect();
        const auto inside = [&plate](glm::vec2 p) {
            return p.x > plate.min.x && p.x < plate.max.x && p.y > plate.min.y && p.y < plate.max.y;
        };
        EXPECT_GE(plate.min.x, 0.0f);
        EXPECT_LE(plate.max.x, screen.x);
        EXPECT_GE(plate.min.y, 0.0f);
        EXPECT_LE(plate.max.y, screen.y);
        for (const char* hud :
             {"HUD/Level", "HUD/Resources", "HUD/Goal", "HUD/Backpack", "HUD/Settings Button"}) {
            const engine::ui::Rect r = world.Get<engine::ui::RectTransform>(hud).ScreenRect();
            EXPECT_TRUE(r.max.x <= plate.min.x || plate.max.x <= r.min.x ||
                        r.max.y <= plate.min.y || plate.max.y <= r.min.y)
                << hud;
        }
        const auto& joystick = world.Get<engine::ui::Joystick>("Joystick");
        const glm::vec2 stick = joystick.RestCentre(screen);
        const glm::vec2 nearest = glm::clamp(stick, plate.min, plate.max);
        EXPECT_GT(glm::length(nearest - stick), joystick.RestRadius(screen)) << "the joystick";

        std::vector<const engine::SceneObject*> places;
        for (const FramedPlace* place : world.world().scene().Active<FramedPlace>()) {
            places.push_back(&place->gameObject());
        }
        const auto& camera = world.Get<engine::Camera>("Main Camera");
        for (int island = 0; island < 3; ++island) {
            SCOPED_TRACE("island " + std::to_string(island));
            world.Object("Miner").transform().SetPosition(islandCentres[island] +
                                                          glm::vec3(0, 0.05f, 0));
            world.Seconds(3.0);
            for (const engine::SceneObject* place : places) {
                const glm::vec3 p = place->transform().position();
                const glm::vec3 d = p - islandCentres[island];
                if (std::abs(d.x) > islandHalves[island].x ||
                    std::abs(d.z) > islandHalves[island].y) {
                    continue;
                }
                for (const glm::vec3 side :
                     {glm::vec3(0), glm::vec3(PLACE_RADIUS, 0, 0), glm::vec3(-PLACE_RADIUS, 0, 0),
                      glm::vec3(0, 0, PLACE_RADIUS), glm::vec3(0, 0, -PLACE_RADIUS)}) {
                    EXPECT_FALSE(inside(glm::vec2(camera.WorldToScreenPoint(p + side, screen))))
                        << place->Path();
                }
            }
        }
    }
}

}  // namespace
