/*
 * Packs the named pictures into one atlas when constructed, and afterwards only looks them up.
 * Each picture is read with its smaller levels, its colours are premultiplied, and the full-size
 * pictures are placed on shelves. Those places, halved once per level, then serve to copy every
 * level into an atlas image of its own. Sprites keep plain atlas coordinates, and the offset that
 * marks them as sprites for the overlay is added only when a coordinate is asked for.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <glm/common.hpp>
#include <numeric>
#include <vector>

#include "engine/render/PictureLevels.h"
#include "engine/render/ScreenOverlay.h"

namespace engine {
namespace {

// A picture can be at most 1008 wide, which leaves the padding on both sides. This width and
// PADDING must be multiples of the constructor's `align`, since neither is rounded there.
constexpr int ATLAS_WIDTH = 1024;
// Empty pixels around every picture, so that filtering and the smaller mipmap levels (down to an
// eighth, where this is one pixel) never mix in a neighbour.
constexpr int PADDING = 8;

// Colours scaled by their alpha, so that filtering blends edges without dark fringes.
void Premultiply(Image& image) {
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned alpha = image.rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest: 201 at alpha 128 gives 25855 / 255, so 101. Alpha
            // 255 leaves a colour as it is, and alpha 0 makes it black.
            image.rgba[i + c] = static_cast<std::uint8_t>((image.rgba[i + c] * alpha + 127) / 255);
        }
    }
}

}  // namespace

glm::vec2 SpriteAtlas::Sprite::UvAt(glm::vec2 fraction) const {
    return glm::mix(uvMin, uvMax, fraction) + glm::vec2(ScreenOverlay::SPRITE_U, 0.0f);
}

bool SpriteAtlas::Exists(std::string_view name) {
    const auto names = Names();
    // The binary search needs Names() to be in sorted order.
    return std::binary_search(names.begin(), names.end(), name);
}

SpriteAtlas::SpriteAtlas(const std::filesystem::path& directory) {
    const auto names = Names();
    const int levels = LevelCount();
    // Every place and the atlas's height are multiples of this, so that each smaller level of the
    // atlas holds each picture's own smaller level at the place halved, exactly.
    const int align = 1 << (levels - 1);
    // Rounds up to a multiple: with an `align` of 8, 17 becomes 24 and 16 stays 16.
    const auto aligned = [align](int at) { return (at + align - 1) / align * align; };
    std::vector<std::vector<Image>> pictures;
    pictures.reserve(names.size());
    for (std::string_view name : names) {
        pictures.push_back(PictureLevels::Read(directory, name, levels));
        for (Image& level : pictures.back()) {
            Premultiply(level);
        }
    }
    // Shelves of the tallest pictures first.
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Being stable, the sort keeps pictures of equal height in the order of Names(), so the layout
    // is the same on each run.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pictures[a].front().height > pictures[b].front().height;
    });
    std::vector<glm::ivec2> places(names.size());
    glm::ivec2 pen{PADDING};
    int shelfHeight = 0;
    for (std::size_t i : order) {
        const Image& picture = pictures[i].front();
        // With the pen at 816, a picture 200 wide ends at exactly 1024 with its padding and fits;
        // at 824 it starts a new shelf.
        if (pen.x + picture.width + PADDING > ATLAS_WIDTH) {
            pen = {PADDING, aligned(pen.y + shelfHeight + PADDING)};
            shelfHeight = 0;
        }
        places[i] = pen;
        pen.x = aligned(pen.x + picture.width + PADDING);
        shelfHeight = std::max(shelfHeight, picture.height);
    }
    glm::ivec2 size{ATLAS_WIDTH, aligned(pen.y + shelfHeight + PADDING)};
    for (int level = 0; level < levels; ++level) {
        Image& atlas = levels_.emplace_back();
        atlas.width = size.x;
        atlas.height = size.y;
        // Starts as transparent black, which is what the padding keeps.
        atlas.rgba.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Image& picture = pictures[i][static_cast<std::size_t>(level)];
            // The shift loses nothing, because places are multiples of `align`: 120 at level 3 is
            // 15.
            const glm::ivec2 place = places[i] >> level;
            const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
            for (int y = 0; y < picture.height; ++y) {
                std::copy_n(
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    atlas.rgba.begin() + static_cast<std::ptrdiff_t>(
                                             (static_cast<std::size_t>(place.y + y) * atlas.width +
                                              static_cast<std::size_t>(place.x)) *
                                             4));
            }
        }
        size = {PictureLevels::Half(size.x), PictureLevels::Half(size.y)};
    }
    // Coordinates are fractions of the full-size level, and they hold for the smaller ones because
    // places and atlas halve together.
    const glm::vec2 atlasSize{levels_.front().width, levels_.front().height};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const glm::ivec2 pictureSize{pictures[i].front().width, pictures[i].front().height};
        sprites_[names[i]] = {glm::vec2(places[i]) / atlasSize,
                              glm::vec2(places[i] + pictureSize) / atlasSize, pictureSize};
    }
}

// The pointer leads into the atlas's own map, so it must not outlive the atlas; an unknown name
// gives null.
const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const {
    const auto found = sprites_.find(name);
    return found != sprites_.end() ? &found->second : nullptr;
}

void SpriteAtlas::Add(ScreenOverlay& overlay, const Sprite& sprite, glm::vec2 min, glm::vec2 max,
                      glm::vec4 color) {
    // Both corners carry the sprite offset, so each u interpolated between them stays in the
    // sprite range.
    overlay.AddQuad(min, max, sprite.UvAt({0.0f, 0.0f}), sprite.UvAt({1.0f, 1.0f}), color);
}

}  // namespace engine
