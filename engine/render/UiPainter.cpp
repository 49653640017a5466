/*
 * Converts UI graphics and world labels into overlay shapes. Paint first adds the canvas graphics
 * in the order the UI system collects them, flipping their boxes to y down, then adds the world
 * labels, which therefore lie on top. AddText serves both: canvas labels pass a box, world labels
 * a single point.
 */
#include "engine/render/UiPainter.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WorldText.h"

namespace engine {

namespace {

using ui::TextAlignment;

// Alignments are numbered row by row, three to a row: value 5 is column 2, row 1, so right-aligned
// at middle height.
int Column(TextAlignment a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAlignment a) {
    return static_cast<int>(a) / 3;
}

// Lines of a label laid out in a box given top-left and bottom-right, y down.
void AddText(const FontAtlas& font, ScreenOverlay& overlay, std::string_view text, glm::vec2 min,
             glm::vec2 max, float pixelSize, TextAlignment alignment, glm::vec4 color) {
    // An empty text counts as one line, and a trailing newline adds an empty last one.
    int lines = 1;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    const float height = pixelSize * static_cast<float>(lines);
    float top = min.y;
    if (Row(alignment) == 1) {
        // Two lines of 20 pixels in a box from 0 to 100 start at 30.
        top = (min.y + max.y - height) * 0.5f;
    } else if (Row(alignment) == 2) {
        top = max.y - height;
    }
    std::size_t start = 0;
    // The `<=` lets the empty line after a trailing newline through; the loop ends because start
    // then moves past the size.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // Measured line by line, so every line is centred or right-aligned on its own.
        const float width = font.Width(line, pixelSize);
        float left = min.x;
        if (Column(alignment) == 1) {
            left = (min.x + max.x - width) * 0.5f;
        } else if (Column(alignment) == 2) {
            left = max.x - width;
        }
        font.AddLine(overlay, line, {left, top}, pixelSize, color);
        top += pixelSize;
        start = end + 1;
    }
}

void AddImage(const ui::Image& image, glm::vec2 min, glm::vec2 max, ScreenOverlay& overlay) {
    // Brings the corner radius to the canvas's scale; an image without a canvas uses it as it is.
    const float scale = image.canvas() != nullptr ? image.canvas()->scaleFactor() : 1.0f;
    const float fill = image.fillAmount();
    switch (image.fillMethod()) {
        case ui::FillMethod::Horizontal:
            if (fill > 0.0f) {
                // The left edge stays put: a bar 200 wide at fill 0.25 is drawn 50 wide.
                overlay.AddRoundedRect(min, {min.x + (max.x - min.x) * fill, max.y},
                                       image.cornerRadius() * scale, image.color());
            }
            break;
        case ui::FillMethod::Radial:
            if (fill > 0.0f) {
                overlay.AddPie(min, max, fill, image.color());
            }
            break;
        case ui::FillMethod::None:
            overlay.AddRoundedRect(min, max, image.cornerRadius() * scale, image.color());
            break;
    }
}

}  // namespace

void UiPainter::Paint(World& world, glm::vec2 screen, ScreenOverlay& overlay) {
    if (const auto* ui = world.Find<ui::UISystem>()) {
        ui->CollectGraphics(graphics_);
        for (const ui::Graphic* g : graphics_) {
            // The UI counts from the bottom left, y up; the overlay from the top left, y down.
            const ui::Rect r = g->ScreenRect();
            // Flipping swaps the edges: on a screen 720 high, a box from y 100 to 150 becomes 570
            // to 620, so the old top gives the new minimum.
            const glm::vec2 min{r.min.x, screen.y - r.max.y};
            const glm::vec2 max{r.max.x, screen.y - r.min.y};
            if (const auto* image = dynamic_cast<const ui::Image*>(g)) {
                AddImage(*image, min, max, overlay);
            } else if (const auto* text = dynamic_cast<const ui::Text*>(g)) {
                AddText(font_, overlay, text->text(), min, max, text->pixelSize(),
                        text->alignment(), text->color());
            }
        }
    }
    const Camera* camera = Camera::FindMain(world.scene());
    // Canvas graphics are already added by now; only the world labels need a camera and a screen
    // height.
    if (camera == nullptr || screen.y <= 0.0f) {
        return;
    }
    // Pixels per world unit at depth 1: a 60 degree view 1080 pixels high gives about 935. A label
    // of size 0.5 at depth 10 is then about 47 pixels high.
    const float pixelsPerUnitAtOne =
        screen.y / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
    world.scene().ForEachObject([&](SceneObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        const auto* label = object.GetComponent<ui::WorldText>();
        if (label == nullptr || !label->enabled()) {
            return;
        }
        const glm::vec3 at = camera->WorldToScreenPoint(object.transform().position(), screen);
        // Drops labels at or before the near plane, ahead of the division by depth.
        if (at.z <= camera->nearClipPlane) {
            return;
        }
        const float size = label->characterSize() * pixelsPerUnitAtOne / at.z;
        // A point, not a box: the alignment says which side of the text the point is on.
        const glm::vec2 p{at.x, at.y};
        // With a box of no size, centring puts the text half its width to the left of the point,
        // and right alignment its full width.
        AddText(font_, overlay, label->text(), p, p, size, label->alignment(), label->color());
    });
}

}  // namespace engine
