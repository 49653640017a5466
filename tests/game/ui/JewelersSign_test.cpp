#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using engine::ui::Rect;
using game_testing::MainSceneWorld;

constexpr const char* BOARD = "Jewelers Sign/Board";
constexpr const char* KINDS[] = {"JSP", "QRZ", "LAP"};
// The shipped font's cap height as a share of a text's line height (16 of 24.3 pixels measured
// in a screenshot at 540 x 1170).
constexpr float CAP_PER_LINE = 0.66f;

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

float Distance(glm::vec2 p, const Rect& r) {
    return glm::length(p - glm::clamp(p, r.min, r.max));
}

// The default world on a first start, in a data directory of its own, with the sign's pin as the
// scene file gives it.
class JewelersSign : public ::testing::Test {
protected:
    JewelersSign() : previous_(engine::DataDirectory::Get()) {
        engine::DataDirectory::Override(dir_.Path());
        world = std::make_unique<MainSceneWorld>([&](nlohmann::json& scene) {
            for (const auto& object : scene["objects"]) {
                if (object.value("name", "") != "Jewelers Sign") {
                    continue;
                }
                for (const auto& c : object["components"]) {
                    if (c["type"] == "WorldPin") {
                        target_ = c["target"].get<std::string>();
                        const auto& o = c["offset"];
                        offset_ = {o[0].get<float>(), o[1].get<float>(), o[2].get<float>()};
                    }
                }
            }
        });
    }
    ~JewelersSign() override {
        world.reset();
        engine::DataDirectory::Override(previous_);
    }

    Rect Screen(const char* path) {
        return world->Get<engine::ui::RectTransform>(path).ScreenRect();
    }
    // Where the sign's pinned point shows.
    glm::vec2 Pinned(glm::vec2 screen) {
        const glm::vec3 at = world->Object(target_).transform().position() + offset_;
        return glm::vec2(world->Get<engine::Camera>("Main Camera").WorldToScreenPoint(at, screen));
    }

    std::unique_ptr<MainSceneWorld> world;

private:
    storetest::TempDir dir_;
    std::filesystem::path previous_;
    std::string target_;
    glm::vec3 offset_{0.0f};
};

// On each screen players bring the sign is whole on the screen, below the HUD, clear of the
// resting joystick and the first-move hint, its counts as tall as a phone needs (a cap height of
// 14 pixels at least), each just right of its own gem's icon.
TEST_F(JewelersSign, ReadsWholeOnEveryScreenClearOfTheHudTheStickAndTheHint) {
    for (const glm::vec2 screen :
         {glm::vec2(540, 1170), glm::vec2(1080, 2340), glm::vec2(1080, 1920), glm::vec2(1280, 720),
          glm::vec2(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        world->input().SetScreenSize(screen);
        world->Seconds(2.0);
        ASSERT_TRUE(world->Object("First Move Hint").activeInHierarchy());
        const Rect board = Screen(BOARD);
        EXPECT_GE(board.min.x, 0.0f);
        EXPECT_LE(board.max.x, screen.x);
        EXPECT_LE(board.max.y, screen.y);
        for (const char* hud :
             {"HUD/Level", "HUD/Resources", "HUD/Backpack", "HUD/Settings Button", "HUD/Goal"}) {
            EXPECT_GT(board.min.y, Screen(hud).max.y) << hud;
        }
        EXPECT_FALSE(Overlap(board, Screen("First Move Hint/Plate")));
        const auto& joystick = world->Get<engine::ui::Joystick>("Joystick");
        EXPECT_GT(Distance(joystick.RestCentre(screen), board), joystick.RestRadius(screen));
        for (const char* kind : KINDS) {
            SCOPED_TRACE(kind);
            const std::string item = std::string(BOARD) + "/" + kind;
            const Rect icon = Screen((item + "/Icon").c_str());
            const Rect count = Screen((item + "/Count").c_str());
            EXPECT_TRUE(board.Contains(icon.min) && board.Contains(icon.max));
            EXPECT_GE(count.min.x, icon.max.x - 0.5f);
            EXPECT_LT(count.min.x - icon.max.x, 0.25f * icon.size().x) << "beside its icon";
            EXPECT_NEAR(count.center().y, icon.center().y, 1.0f);
            const auto& text = world->Get<engine::ui::Text>(item + "/Count");
            EXPECT_GE(text.pixelSize() * CAP_PER_LINE, 14.0f);
        }
    }
}

// The sign rides with the world: in every frame, the camera gliding or still, its plate stands
// on the pinned point, and the miner at either stall shows below it.
TEST_F(JewelersSign, StandsOverTheStallsInEveryFrameAsTheCameraMoves) {
    const glm::vec2 screen(540, 1170);
    world->input().SetScreenSize(screen);
    world->Frames(1);
    engine::Transform& miner = world->Object("Miner").transform();
    const glm::vec3 stalls[] = {world->Object("Jeweler 1").transform().position(),
                                world->Object("Jeweler 2").transform().position()};
    for (const glm::vec3 to : {glm::vec3(24, 0.05f, 0), stalls[0], stalls[1]}) {
        miner.SetPosition(to + glm::vec3(0, 0.05f, 0));
        for (int frame = 0; frame < 90; ++frame) {
            world->Frames(1);
            const Rect board = Screen(BOARD);
            const glm::vec2 pin = Pinned(screen);
            ASSERT_NEAR(board.center().x, pin.x, 0.5f) << "frame " << frame;
            ASSERT_NEAR(board.max.y, pin.y, 0.5f) << "frame " << frame;
        }
    }
    for (const glm::vec3 stall : stalls) {
        miner.SetPosition(stall + glm::vec3(0, 0.05f, 0));
        world->Seconds(1.5);
        const glm::vec3 head = miner.position() + glm::vec3(0, 1.6f, 0);
        const glm::vec3 shown =
            world->Get<engine::Camera>("Main Camera").WorldToScreenPoint(head, screen);
        EXPECT_GT(shown.y, Screen(BOARD).max.y) << "the miner's head under the sign";
    }
}

// The miner walking behind the sign shows through it: everything on the board fades while any of
// the miner shows inside it, and comes back as drawn once the miner is out from under it.
TEST_F(JewelersSign, FadesWhileTheMinerIsBehindIt) {
    const glm::vec2 screen(540, 1170);
    world->input().SetScreenSize(screen);
    engine::Transform& miner = world->Object("Miner").transform();
    const auto& count = world->Get<engine::ui::Text>(std::string(BOARD) + "/JSP/Count");
    const auto& face = world->Get<engine::ui::Image>(std::string(BOARD) + "/Face");
    const float faceAlpha = face.color().a;
    world->Seconds(1.0);
    EXPECT_FLOAT_EQ(count.color().a, 1.0f) << "the miner at the start stands clear of it";
    const glm::vec3 behind = world->Object("Jeweler 2").transform().position() + glm::vec3(2, 0, 2);
    miner.SetPosition(behind + glm::vec3(0, 0.05f, 0));
    world->Seconds(1.0);
    const glm::vec3 feet =
        world->Get<engine::Camera>("Main Camera")
            .WorldToScreenPoint(miner.position() + glm::vec3(0, 0.8f, 0), screen);
    ASSERT_TRUE(Screen(BOARD).Contains(glm::vec2(feet))) << "the miner's middle under the sign";
    EXPECT_LT(count.color().a, 0.5f);
    EXPECT_LT(face.color().a, 0.5f * faceAlpha);
    miner.SetPosition({0.0f, 0.05f, 0.0f});
    world->Seconds(1.0);
    EXPECT_FLOAT_EQ(count.color().a, 1.0f);
    EXPECT_FLOAT_EQ(face.color().a, faceAlpha);
}

}  // namespace
