#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class ScreenOverlay;

// The UI's pictures: every sprite the build drew from assets/sprites/NAME.svg (a PNG for each
// mipmap level), packed into one RGBA atlas with premultiplied alpha, level by level, so that the
// screen overlay draws them with the glyphs in one call. The names are known without loading
// anything, for the scene check.
class SpriteAtlas {
public:
    // Where a sprite lies in the atlas (texture fractions, top left to bottom right) and its
    // size in pixels as drawn.
    struct Sprite {
        glm::vec2 uvMin, uvMax;
        glm::ivec2 size;
        // The overlay's texture coordinate of a point of the picture, (0, 0) at its top left and
        // (1, 1) at its bottom right.
        glm::vec2 UvAt(glm::vec2 fraction) const;
    };

    // Every sprite the build drew, in alphabetical order.
    static std::span<const std::string_view> Names();
    static bool Exists(std::string_view name);
    // How many mipmap levels the build drew of each picture, and the atlas has (PictureLevels).
    static int LevelCount();
    // The folder holding the drawn pictures.
    static std::filesystem::path PictureDirectory();

    // Loads and packs every named picture from `directory`; throws std::runtime_error naming a
    // file that cannot be read.
    explicit SpriteAtlas(const std::filesystem::path& directory = PictureDirectory());

    // Null for a name the build did not draw.
    const Sprite* Find(std::string_view name) const;
    // The atlas at full size, and every mipmap level from it down, each half the one before.
    const Image& pixels() const { return levels_.front(); }
    const std::vector<Image>& levels() const { return levels_; }

    // The whole picture stretched over the box from `min` to `max`, tinted by `color`.
    static void Add(ScreenOverlay& overlay, const Sprite& sprite, glm::vec2 min, glm::vec2 max,
                    glm::vec4 color);

private:
    std::vector<Image> levels_;
    std::unordered_map<std::string_view, Sprite> sprites_;
};

}  // namespace engine
