#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {
class ScreenOverlay;
}

namespace engine::ui {

class Graphic;
class Image;
class UISystem;

// Draws the canvases' images into the screen overlay at the frame's render step, when the window
// provides one: plain and rounded rectangles in their colour, horizontal bars cut at their fill,
// and radial fills as sectors of the ellipse in their rectangle, growing clockwise from the top.
// Sprites are drawn as their colour's shape. Text labels, in the same drawing order and cut to
// their rectangles, and then the labels placed in the world (seen through the main camera, scaled
// by their transforms) come from the font atlas the window provides with the overlay.
class UIPainter : public FrameSystem {
public:
    explicit UIPainter(const UISystem& ui) : ui_(ui) {}

    void Step(World& world) override;

    // The shapes of one image, into `overlay`.
    static void Paint(const Image& image, ScreenOverlay& overlay);

private:
    const UISystem& ui_;
};

}  // namespace engine::ui
