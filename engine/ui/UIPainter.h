#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/PopOuts.h"

namespace engine {
class ScreenOverlay;
class SpriteAtlas;
}  // namespace engine

namespace engine::ui {

class Graphic;
class Image;
class UISystem;

// Draws the canvases' images into the screen overlay at the frame's render step, when the window
// provides one: plain and rounded rectangles in their colour, horizontal bars cut at their fill,
// and radial fills as sectors of the ellipse in their rectangle, growing clockwise from the top.
// Sprites are their pictures from the sprite atlas the window provides, stretched over their
// rectangles and tinted by their colours, cut the same way by their fills; a sprite the atlas
// does not hold (or with no atlas) is drawn as its colour's shape. The labels placed in the world
// (seen through the main camera, scaled by their transforms) come first, under every canvas, then
// the text labels in the same drawing order as the shapes and cut to their rectangles, all from
// the font atlas the window provides with the overlay. The button a press holds draws pressed:
// its graphics and those under it a little smaller and darker (Button::pressedScale, pressedShade).
// Panels that pop out (PopOuts) are drawn last, over everything, while they go.
class UIPainter : public FrameSystem {
public:
    explicit UIPainter(const UISystem& ui) : ui_(ui) {}

    void Step(World& world) override;

    // The shapes of one image, into `overlay`, its picture from `sprites` when there is one.
    static void Paint(const Image& image, ScreenOverlay& overlay, const SpriteAtlas* sprites);

    PopOuts& popOuts() { return popOuts_; }

private:
    const UISystem& ui_;
    PopOuts popOuts_;
};

}  // namespace engine::ui
