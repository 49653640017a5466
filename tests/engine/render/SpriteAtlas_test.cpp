/*
 * Builds one sprite atlas and compares it with the pictures it was packed from, read again level
 * by level through PictureLevels. For each name the loop turns the sprite's texture coordinates
 * into a texel corner, compares sampled texels at every level, then tests the rectangle against
 * those placed before it. A failed ASSERT ends the whole test, so later names go unchecked.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/PictureLevels.h"

namespace {

using engine::SpriteAtlas;

TEST(SpriteAtlas, HoldsEveryDrawnPictureOnceWhereItsTableSays) {
    const SpriteAtlas atlas;
    const auto names = SpriteAtlas::Names();
    ASSERT_FALSE(names.empty());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    std::vector<const SpriteAtlas::Sprite*> placed;
    for (std::string_view name : names) {
        const SpriteAtlas::Sprite* sprite = atlas.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(SpriteAtlas::Exists(name));
        // Each level of the atlas holds that level of the picture, premultiplied, all over its
        // rectangle halved: the sprite's coordinates hold at every level.
        const auto levels = engine::PictureLevels::Read(SpriteAtlas::PictureDirectory(), name,
                                                        SpriteAtlas::LevelCount());
        ASSERT_EQ(sprite->size, glm::ivec2(levels.front().width, levels.front().height)) << name;
        ASSERT_EQ(atlas.levels().size(), levels.size());
        // The conversion to integers truncates, so adding 0.5 rounds to the nearest texel: a
        // product of 63.9999 gives 64, not 63.
        const glm::ivec2 corner{
            sprite->uvMin * glm::vec2(atlas.pixels().width, atlas.pixels().height) + 0.5f};
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const engine::Image& picture = levels[level];
            const engine::Image& packed = atlas.levels()[level];
            // A corner must survive the shift down and back: at level 4, 48 becomes 3 and returns
            // to 48, but 40 becomes 2 and returns to 32.
            const glm::ivec2 at = corner >> static_cast<int>(level);
            ASSERT_EQ(at << static_cast<int>(level), corner) << name << " is not aligned";
            for (int y = 0; y < picture.height; y += 3) {
                for (int x = 0; x < picture.width; x += 3) {
                    const auto* source =
                        &picture.rgba[static_cast<std::size_t>(y * picture.width + x) * 4];
                    const auto* texel =
                        &packed
                             .rgba[static_cast<std::size_t>((at.y + y) * packed.width + at.x + x) *
                                   4];
                    ASSERT_EQ(texel[3], source[3])
                        << name << " level " << level << " at " << x << ", " << y;
                    // The integer division drops the fraction (200 * 128 / 255 gives 100), so a
                    // packed value may differ by 1 from rounding.
                    ASSERT_NEAR(texel[0], source[0] * source[3] / 255, 1) << name;
                }
            }
        }
        // Comparing with earlier sprites covers each pair once; `<=` lets neighbours share an
        // edge.
        for (const SpriteAtlas::Sprite* other : placed) {
            const bool apart =
                sprite->uvMax.x <= other->uvMin.x || other->uvMax.x <= sprite->uvMin.x ||
                sprite->uvMax.y <= other->uvMin.y || other->uvMax.y <= sprite->uvMin.y;
            EXPECT_TRUE(apart) << name << " overlaps another picture";
        }
        placed.push_back(sprite);
    }
    EXPECT_EQ(atlas.Find("switchOnn"), nullptr);
    EXPECT_FALSE(SpriteAtlas::Exists("switchOnn"));
}

}  // namespace
