/*
 * Compares the packed sprite atlas with the separate PNG pictures it is built from. For each name
 * it looks up the sprite, reads the picture from disk, compares size and sampled pixels, and then
 * checks that its rectangle overlaps none of those visited before.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"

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
        // The atlas's pixels are the picture's, premultiplied, all over its rectangle.
        const engine::Image picture =
            engine::PngFile::Read(SpriteAtlas::PictureDirectory() / (std::string(name) + ".png"));
        ASSERT_EQ(sprite->size, glm::ivec2(picture.width, picture.height)) << name;
        // Turns the texture coordinate back into a pixel. Adding 0.5 before the cut to integers
        // rounds to the nearest, so a product of 63.9999 gives 64 and not 63.
        const glm::ivec2 corner{
            sprite->uvMin * glm::vec2(atlas.pixels().width, atlas.pixels().height) + 0.5f};
        for (int y = 0; y < picture.height; y += 7) {
            for (int x = 0; x < picture.width; x += 7) {
                const auto* source =
                    &picture.rgba[static_cast<std::size_t>(y * picture.width + x) * 4];
                const auto* packed =
                    &atlas.pixels().rgba[static_cast<std::size_t>(
                                             (corner.y + y) * atlas.pixels().width + corner.x + x) *
                                         4];
                ASSERT_EQ(packed[3], source[3]) << name << " at " << x << ", " << y;
                // Colour is multiplied by alpha: red 200 at alpha 128 becomes 200 * 128 / 255 =
                // 100. The tolerance of 1 allows for a different rounding.
                ASSERT_NEAR(packed[0], source[0] * source[3] / 255, 1) << name;
            }
        }
        for (const SpriteAtlas::Sprite* other : placed) {
            // Two rectangles are apart if they are separated on at least one axis. Shared edges
            // count as apart, since pictures may touch.
            const bool apart =
                sprite->uvMax.x <= other->uvMin.x || other->uvMax.x <= sprite->uvMin.x ||
                sprite->uvMax.y <= other->uvMin.y || other->uvMax.y <= sprite->uvMin.y;
            EXPECT_TRUE(apart) << name << " overlaps another picture";
        }
        placed.push_back(sprite);
    }
    // A name one letter off gives null and not a near match.
    EXPECT_EQ(atlas.Find("switchOnn"), nullptr);
    EXPECT_FALSE(SpriteAtlas::Exists("switchOnn"));
}

}  // namespace
