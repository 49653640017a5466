#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class FontAtlas;
class ScreenOverlay;
class World;
namespace ui {
class Graphic;
}

// Turns the world's UI into overlay shapes for the frame: every active image and label of the
// canvases in drawing order, then the labels placed in the world, seen through the main camera.
// Images are plain (optionally rounded) rectangles in their colour; a horizontal fill shortens
// the bar from the right, a radial fill sweeps clockwise from the top. Named sprites have no
// pictures yet and draw as the same tinted rectangle.
class UiPainter {
public:
    explicit UiPainter(const FontAtlas& font) : font_(font) {}

    void Paint(World& world, glm::vec2 screenSize, ScreenOverlay& overlay);

private:
    const FontAtlas& font_;
    std::vector<const ui::Graphic*> graphics_;
};

}  // namespace engine
