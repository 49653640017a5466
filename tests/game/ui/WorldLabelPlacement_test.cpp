#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/WorldText.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

struct Box {
    glm::vec2 min{1e9f}, max{-1e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// Where the miner may stand while a label shows: at the locked quartz rock (level 2) on its far
// side, its near side and beside it, and on the first gate's pay pad (metres from the place).
struct Stand {
    const char* where;
    const char* place;
    const char* label;
    glm::vec3 offset;
};
constexpr Stand STANDS[] = {
    {"behind the rock", "Rocks/Rock QRZ 1", "Rocks/Rock QRZ 1/Level Label", {0.0f, 0.04f, 1.3f}},
    {"before the rock", "Rocks/Rock QRZ 1", "Rocks/Rock QRZ 1/Level Label", {0.3f, 0.04f, -1.3f}},
    {"beside the rock", "Rocks/Rock QRZ 1", "Rocks/Rock QRZ 1/Level Label", {1.3f, 0.04f, 0.3f}},
    {"on the gate's pad", "Gate 0-1/Pay Area", "Gate 0-1/Price", {0.0f, 0.04f, 0.0f}},
};

// In the default world painted as the window paints it, on phones held upright and wide windows:
// wherever the miner stands at a locked rock or a gate, the rock's "Level 2 required" and the
// gate's price show whole on the screen and never over the miner's head and helmet.
TEST(WorldLabelPlacement, ARocksLevelAndAGatesPriceShowWholeAndClearOfTheMinersHead) {
    MainSceneWorld world;
    engine::ScreenOverlay overlay;
    engine::FontAtlas font(engine::FontAtlas::DEFAULT_FONT);
    world.world().Provide<engine::ScreenOverlay>(&overlay);
    world.world().Provide<engine::FontAtlas>(&font);
    world.Frames(1);
    engine::Transform& miner = world.Object("Miner").transform();
    const engine::Camera& camera = world.Get<engine::Camera>("Main Camera");
    std::vector<engine::ui::WorldText*> labels;
    for (engine::ui::WorldText* l : world.world().scene().Active<engine::ui::WorldText>()) {
        labels.push_back(l);
    }

    for (const glm::vec2 screen :
         {glm::vec2(540, 1170), glm::vec2(1080, 2340), glm::vec2(1080, 1920), glm::vec2(1280, 720),
          glm::vec2(1920, 1080)}) {
        world.input().SetScreenSize(screen);
        for (const Stand& stand : STANDS) {
            SCOPED_TRACE(std::string(stand.where) + " at " + std::to_string(int(screen.x)));
            miner.SetPosition(world.Object(stand.place).transform().position() + stand.offset);
            world.Frames(45);
            // The label's vertices: what a painting of this same frame without it lacks (world
            // labels come before every canvas).
            for (engine::ui::WorldText* l : labels) {
                l->SetEnabled(false);
            }
            auto& shown = world.Get<engine::ui::WorldText>(stand.label);
            engine::ui::UIPainter painter(world.runtime().ui());
            overlay.Clear();
            painter.Step(world.world());
            const std::size_t canvases = overlay.vertices().size();
            shown.SetEnabled(true);
            overlay.Clear();
            painter.Step(world.world());
            ASSERT_GT(overlay.vertices().size(), canvases) << "the label shows";
            Box label;
            for (std::size_t i = 0; i < overlay.vertices().size() - canvases; ++i) {
                label.Add(overlay.vertices()[i].position);
            }
            // The head and helmet: 0.3 m about the miner's upright from 1.35 m to 1.95 m.
            Box head;
            const glm::vec3 feet = miner.position();
            for (float dx : {-0.3f, 0.3f}) {
                for (float dy : {1.35f, 1.95f}) {
                    for (float dz : {-0.3f, 0.3f}) {
                        head.Add(glm::vec2(
                            camera.WorldToScreenPoint(feet + glm::vec3(dx, dy, dz), screen)));
                    }
                }
            }
            EXPECT_FALSE(label.Overlaps(head))
                << "lift " << shown.lift() << "label " << label.min.x << "," << label.min.y
                << " to " << label.max.x << "," << label.max.y << "; head " << head.min.x << ","
                << head.min.y << " to " << head.max.x << "," << head.max.y;
            EXPECT_GE(label.min.x, 0.0f);
            EXPECT_GE(label.min.y, 0.0f);
            EXPECT_LE(label.max.x, screen.x);
            EXPECT_LE(label.max.y, screen.y);
            for (engine::ui::WorldText* l : labels) {
                l->SetEnabled(true);
            }
        }
    }
}

}  // namespace
