#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WorldText.h"

namespace engine::ui {
namespace {

constexpr int CORNER_SEGMENTS = 8;
constexpr int CIRCLE_SEGMENTS = 64;

// A quarter-circle fan at `centre` from angle `start` (radians, y down) over a quarter turn.
void AddCorner(ScreenOverlay& overlay, glm::vec2 centre, float radius, float start,
               const glm::vec4& color) {
    const float step = glm::half_pi<float>() / CORNER_SEGMENTS;
    for (int i = 0; i < CORNER_SEGMENTS; ++i) {
        const float a0 = start + step * static_cast<float>(i);
        const float a1 = a0 + step;
        overlay.AddTriangle(centre, centre + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                            centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), color);
    }
}

void AddRoundedRect(ScreenOverlay& overlay, const Rect& r, float radius, const glm::vec4& color) {
    radius = std::min(radius, 0.5f * std::min(r.size().x, r.size().y));
    if (radius <= 0.5f) {
        overlay.AddRect(r.min, r.max, color);
        return;
    }
    // A cross of two rectangles and four rounded corners, none overlapping, so that translucent
    // colours blend once everywhere.
    overlay.AddRect({r.min.x + radius, r.min.y}, {r.max.x - radius, r.max.y}, color);
    overlay.AddRect({r.min.x, r.min.y + radius}, {r.min.x + radius, r.max.y - radius}, color);
    overlay.AddRect({r.max.x - radius, r.min.y + radius}, {r.max.x, r.max.y - radius}, color);
    const float pi = glm::pi<float>();
    AddCorner(overlay, {r.max.x - radius, r.max.y - radius}, radius, 0.0f, color);
    AddCorner(overlay, {r.min.x + radius, r.max.y - radius}, radius, 0.5f * pi, color);
    AddCorner(overlay, {r.min.x + radius, r.min.y + radius}, radius, pi, color);
    AddCorner(overlay, {r.max.x - radius, r.min.y + radius}, radius, 1.5f * pi, color);
}

// The sector of the ellipse inscribed in `r` from the top, clockwise on the screen, over `fill`
// of a turn.
void AddSector(ScreenOverlay& overlay, const Rect& r, float fill, const glm::vec4& color) {
    const glm::vec2 centre = r.center();
    const glm::vec2 radii = 0.5f * r.size();
    const int segments = std::max(1, static_cast<int>(std::ceil(CIRCLE_SEGMENTS * fill)));
    const float sweep = glm::two_pi<float>() * fill;
    auto at = [&](int i) {
        // Angle 0 points up; with y down, clockwise on the screen is increasing x first.
        const float a = sweep * static_cast<float>(i) / static_cast<float>(segments);
        return centre + radii * glm::vec2(std::sin(a), -std::cos(a));
    };
    for (int i = 0; i < segments; ++i) {
        overlay.AddTriangle(centre, at(i), at(i + 1), color);
    }
}

// Where an alignment puts a label in its box: 0, 0.5 or 1 across and down.
glm::vec2 AlignOf(TextAlignment alignment) {
    const int index = static_cast<int>(alignment);
    return {0.5f * static_cast<float>(index % 3), 0.5f * static_cast<float>(index / 3)};
}

// Labels in the world, at their objects' positions as the main camera sees them, sized by their
// line height in world units at that distance.
void PaintWorldTexts(World& world, glm::vec2 screen, const FontAtlas& font,
                     ScreenOverlay& overlay) {
    const Camera* camera = Camera::FindMain(world.scene());
    if (camera == nullptr || screen.y <= 0.0f) {
        return;
    }
    const float pixelsAtUnitDistance =
        screen.y / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
    world.scene().ForEachObject([&](SceneObject& object) {
        const auto* label = object.activeInHierarchy() ? object.GetComponent<WorldText>() : nullptr;
        if (label == nullptr || !label->enabled()) {
            return;
        }
        const glm::vec3 at = camera->WorldToScreenPoint(object.transform().position(), screen);
        if (at.z > camera->nearClipPlane) {
            const glm::vec2 point{at.x, at.y};
            font.AddText(overlay, label->text(), point, point,
                         label->characterSize() * pixelsAtUnitDistance / at.z,
                         AlignOf(label->alignment()), label->color());
        }
    });
}

}  // namespace

void UIPainter::Paint(const Image& image, ScreenOverlay& overlay) {
    const glm::vec4& color = image.color();
    Rect r = image.ScreenRect();
    if (color.a <= 0.0f || r.size().x <= 0.0f || r.size().y <= 0.0f) {
        return;
    }
    const Canvas* canvas = image.canvas();
    const float radius = image.cornerRadius() * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
    const float fill = image.fillAmount();
    switch (image.fillMethod()) {
        case FillMethod::None:
            AddRoundedRect(overlay, r, radius, color);
            break;
        case FillMethod::Horizontal:
            if (fill > 0.0f) {
                r.max.x = r.min.x + r.size().x * fill;
                AddRoundedRect(overlay, r, radius, color);
            }
            break;
        case FillMethod::Radial:
            if (fill > 0.0f) {
                AddSector(overlay, r, fill, color);
            }
            break;
    }
}

void UIPainter::Step(World& world) {
    ScreenOverlay* overlay = world.Find<ScreenOverlay>();
    if (overlay == nullptr) {
        return;
    }
    const FontAtlas* font = world.Find<FontAtlas>();
    ui_.CollectGraphics(graphics_);
    for (const Graphic* g : graphics_) {
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            Paint(*image, *overlay);
        } else if (const auto* text = dynamic_cast<const Text*>(g); text != nullptr && font) {
            const Rect r = text->ScreenRect();
            font->AddText(*overlay, text->text(), r.min, r.max, text->pixelSize(),
                          AlignOf(text->alignment()), text->color());
        }
    }
    if (font != nullptr) {
        PaintWorldTexts(world, ui_.drawableSize(), *font, *overlay);
    }
}

}  // namespace engine::ui
