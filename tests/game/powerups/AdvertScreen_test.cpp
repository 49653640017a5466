#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/powerups/PowerupWorld.h"

namespace {

using engine::ScreenOverlay;
using powerup_testing::AD_PANEL;
using powerup_testing::GOLD_OFFER;
using powerup_testing::OfferButton;
using powerup_testing::PowerupWorld;

// The default world painted as the window paints it, on a phone held upright, with a two-second
// advert.
struct PaintedAdvert {
    PowerupWorld game{2.0f};
    ScreenOverlay overlay;
    engine::FontAtlas font{engine::FontAtlas::DEFAULT_FONT};

    PaintedAdvert() {
        game.world.input().SetScreenSize({540, 960});
        game.world.world().Provide<ScreenOverlay>(&overlay);
        game.world.world().Provide<engine::FontAtlas>(&font);
        game.world.Frames(1);
    }
    // One frame, with only its own picture in the overlay.
    void Frame() {
        overlay.Clear();
        game.world.Frames(1);
    }
    glm::vec4 ColorOf(const std::string& path) {
        return game.world.Get<engine::ui::Image>(path).color();
    }
};

bool SameShade(const glm::vec4& a, const glm::vec4& b) {
    return glm::all(glm::lessThan(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(1e-4f)));
}

// Over the offer it was bought from, the advert's screen is opaque and drawn after every part of
// the card; its countdown comes from glyphs baked near its own size, not a small glyph stretched.
// When it ends the offer goes with it, with no picture of the card popping out afterwards.
TEST(AdvertScreen, HidesTheOfferUnderItAndLeavesNoPictureOfItWhenItEnds) {
    PaintedAdvert painted;
    painted.game.Touch(LootType::goldAxe);
    for (int i = 0; i < 30; ++i) {
        painted.Frame();
    }
    painted.game.Press(OfferButton(LootType::goldAxe, "Watch"));
    painted.Frame();
    ASSERT_TRUE(painted.game.Shown(AD_PANEL));
    ASSERT_TRUE(painted.game.Shown(GOLD_OFFER));

    const glm::vec4 card = painted.ColorOf(std::string(GOLD_OFFER) + "/Card");
    const glm::vec4 screen = painted.ColorOf(AD_PANEL);
    EXPECT_EQ(screen.a, 1.0f) << "nothing under the advert shows through";
    const auto& v = painted.overlay.vertices();
    const auto firstScreen =
        std::find_if(v.begin(), v.end(), [&](const auto& x) { return x.color == screen; });
    ASSERT_NE(firstScreen, v.end());
    EXPECT_LE(firstScreen->position.x, 0.0f);
    EXPECT_LE(firstScreen->position.y, 0.0f);
    EXPECT_TRUE(std::none_of(firstScreen, v.end(), [&](const auto& x) {
        return SameShade(x.color, card);
    })) << "a part of the card drawn over the advert";
    EXPECT_TRUE(std::any_of(v.begin(), firstScreen, [&](const auto& x) {
        return SameShade(x.color, card);
    })) << "the card is still there under it";

    // The countdown's glyphs: how many screen pixels each atlas texel covers.
    const auto& countdown =
        painted.game.world.Get<engine::ui::Text>(std::string(AD_PANEL) + "/Countdown");
    const engine::ui::Rect box = countdown.ScreenRect();
    float stretch = 0.0f;
    for (std::size_t i = 0; i + 5 < v.size(); i += 6) {
        const auto& corner = v[i];
        if (corner.uv.x < 0.0f || corner.uv.x > 1.0f || corner.position.x < box.min.x ||
            corner.position.x > box.max.x || corner.position.y < box.min.y ||
            corner.position.y > box.max.y) {
            continue;
        }
        glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
        for (std::size_t k = i; k < i + 6; ++k) {
            lo = glm::min(lo, v[k].position);
            hi = glm::max(hi, v[k].position);
            uvLo = glm::min(uvLo, v[k].uv);
            uvHi = glm::max(uvHi, v[k].uv);
        }
        stretch = std::max(stretch,
                           (hi.y - lo.y) / ((uvHi.y - uvLo.y) * engine::FontAtlas::ATLAS_HEIGHT));
    }
    EXPECT_GT(countdown.pixelSize(), 100.0f);
    EXPECT_GT(stretch, 0.0f) << "the countdown's glyphs were found";
    EXPECT_LE(stretch, 1.2f) << "a glyph stretched to " << countdown.pixelSize() << " pixels";

    for (int i = 0; i < 150 && painted.game.Shown(AD_PANEL); ++i) {
        painted.Frame();
    }
    ASSERT_FALSE(painted.game.Shown(AD_PANEL));
    ASSERT_FALSE(painted.game.Shown(GOLD_OFFER));
    for (int i = 0; i < 12; ++i) {
        painted.Frame();
        EXPECT_TRUE(std::none_of(painted.overlay.vertices().begin(),
                                 painted.overlay.vertices().end(),
                                 [&](const auto& x) { return SameShade(x.color, card); }))
            << "the card seen again " << i << " frames after the advert";
    }
}

}  // namespace
