#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WorldText.h"

namespace engine::ui {
namespace {

constexpr int CORNER_SEGMENTS = 8;
constexpr int CIRCLE_SEGMENTS = 64;
// A world label's plate: margins across and down and corner radius, in line heights; how far a
// bold label's second pass is shifted, in line heights.
constexpr glm::vec2 PLATE_MARGIN{0.45f, 0.2f};
constexpr float PLATE_RADIUS = 0.4f;
constexpr float BOLD_SHIFT = 0.04f;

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
// of a turn; with a sprite, the part of the picture under it.
void AddSector(ScreenOverlay& overlay, const Rect& r, float fill, const glm::vec4& color,
               const SpriteAtlas::Sprite* sprite) {
    const glm::vec2 centre = r.center();
    const glm::vec2 radii = 0.5f * r.size();
    const int segments = std::max(1, static_cast<int>(std::ceil(CIRCLE_SEGMENTS * fill)));
    const float sweep = glm::two_pi<float>() * fill;
    auto at = [&](int i) {
        // Angle 0 points up; with y down, clockwise on the screen is increasing x first.
        const float a = sweep * static_cast<float>(i) / static_cast<float>(segments);
        return centre + radii * glm::vec2(std::sin(a), -std::cos(a));
    };
    auto vertex = [&](glm::vec2 p) {
        return ScreenOverlay::Vertex{
            p, color, sprite != nullptr ? sprite->UvAt((p - r.min) / r.size()) : glm::vec2(-1.0f)};
    };
    for (int i = 0; i < segments; ++i) {
        overlay.AddTriangle(vertex(centre), vertex(at(i)), vertex(at(i + 1)));
    }
}

// The picture stretched over `r`, its right part cut away beyond `fill` of the width.
void AddSprite(ScreenOverlay& overlay, const SpriteAtlas::Sprite& sprite, const Rect& r, float fill,
               const glm::vec4& color) {
    const glm::vec2 max{r.min.x + r.size().x * fill, r.max.y};
    overlay.AddQuad(r.min, max, sprite.UvAt({0.0f, 0.0f}), sprite.UvAt({fill, 1.0f}), color);
}

// Where an alignment puts a label in its box: 0, 0.5 or 1 across and down.
glm::vec2 AlignOf(TextAlignment alignment) {
    const int index = static_cast<int>(alignment);
    return {0.5f * static_cast<float>(index % 3), 0.5f * static_cast<float>(index / 3)};
}

// A world label's rounded plate: its lines' box around `point` as AddText places them, with a
// margin of a fraction of the line height.
void AddPlate(ScreenOverlay& overlay, const FontAtlas& font, std::string_view text, glm::vec2 point,
              float pixelSize, glm::vec2 align, const glm::vec4& color) {
    float width = 0.0f;
    std::size_t lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        width = std::max(width, font.Width(text.substr(start, end - start), pixelSize));
        start = end + 1;
    }
    const glm::vec2 size{width, pixelSize * static_cast<float>(lines)};
    const glm::vec2 margin = pixelSize * PLATE_MARGIN;
    const glm::vec2 min = point - size * align;
    AddRoundedRect(overlay, Rect{min - margin, min + size + margin}, pixelSize * PLATE_RADIUS,
                   color);
}

// Labels in the world, at their objects' positions as the main camera sees them, sized by their
// line height in world units at that distance and by their transforms' scale; labels behind the
// camera or well off the screen are skipped.
void PaintWorldTexts(World& world, glm::vec2 screen, const FontAtlas& font,
                     ScreenOverlay& overlay) {
    Camera* camera = Camera::FindMain(world.scene());
    auto labels = world.scene().Active<WorldText>();
    if (camera == nullptr || screen.y <= 0.0f || labels.empty()) {
        return;
    }
    const float pixelsAtUnitDistance =
        screen.y /
        (2.0f * std::tan(glm::radians(camera->VerticalFieldOfView(screen.x / screen.y)) * 0.5f));
    const glm::mat4 viewProjection =
        camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix();
    for (const WorldText* label : labels) {
        const glm::mat4 model = label->transform().localToWorldMatrix();
        const glm::vec4 clip = viewProjection * model[3];
        // For this projection w is the distance ahead of the camera.
        if (clip.w <= camera->nearClipPlane) {
            continue;
        }
        const float pixelSize = label->characterSize() * glm::length(glm::vec3(model[1])) *
                                pixelsAtUnitDistance / clip.w;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 point{(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
        const float reach = pixelSize * (0.6f * static_cast<float>(label->text().size()) + 1.0f);
        if (pixelSize <= 0.0f || point.x < -reach || point.y < -reach ||
            point.x > screen.x + reach || point.y > screen.y + reach) {
            continue;
        }
        const glm::vec2 align = AlignOf(label->alignment());
        if (label->plateColor().a > 0.0f) {
            AddPlate(overlay, font, label->text(), point, pixelSize, align, label->plateColor());
        }
        font.AddText(overlay, label->text(), point, point, pixelSize, align, label->color());
        if (label->bold()) {
            // Drawn again a hair to the right: the strokes thicken and the shapes stay.
            const glm::vec2 shifted = point + glm::vec2(std::max(1.0f, pixelSize * BOLD_SHIFT), 0);
            font.AddText(overlay, label->text(), shifted, shifted, pixelSize, align,
                         label->color());
        }
    }
}

bool IsUnder(const Graphic& graphic, const Button& button) {
    const Transform& t = graphic.gameObject().transform();
    const Transform& b = button.gameObject().transform();
    return &t == &b || t.IsChildOf(b);
}

}  // namespace

void UIPainter::Paint(const Image& image, ScreenOverlay& overlay, const SpriteAtlas* sprites) {
    const glm::vec4& color = image.color();
    Rect r = image.ScreenRect();
    if (color.a <= 0.0f || r.size().x <= 0.0f || r.size().y <= 0.0f) {
        return;
    }
    const Canvas* canvas = image.canvas();
    const float radius = image.cornerRadius() * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
    const float fill = image.fillAmount();
    const SpriteAtlas::Sprite* sprite =
        sprites != nullptr && !image.sprite().empty() ? sprites->Find(image.sprite()) : nullptr;
    switch (image.fillMethod()) {
        case FillMethod::None:
            if (sprite != nullptr) {
                AddSprite(overlay, *sprite, r, 1.0f, color);
            } else {
                AddRoundedRect(overlay, r, radius, color);
            }
            break;
        case FillMethod::Horizontal:
            if (fill > 0.0f && sprite != nullptr) {
                AddSprite(overlay, *sprite, r, fill, color);
            } else if (fill > 0.0f) {
                r.max.x = r.min.x + r.size().x * fill;
                AddRoundedRect(overlay, r, radius, color);
            }
            break;
        case FillMethod::Radial:
            if (fill > 0.0f) {
                AddSector(overlay, r, fill, color, sprite);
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
    const SpriteAtlas* sprites = world.Find<SpriteAtlas>();
    // Labels in the world lie under every canvas, as the world does.
    if (font != nullptr) {
        PaintWorldTexts(world, ui_.drawableSize(), *font, *overlay);
    }
    const Button* held = ui_.HeldButton();
    const glm::vec2 heldCentre = held != nullptr ? held->ScreenRect().center() : glm::vec2(0.0f);
    popOuts_.Begin();
    for (const UISystem::DrawnGraphic& drawn : ui_.DrawOrder()) {
        if (!popOuts_.empty()) {
            // What pops out of a lower canvas goes under this one.
            const Canvas* canvas = drawn.graphic->canvas();
            popOuts_.DrawUnder(canvas != nullptr ? canvas->sortingOrder : 0, *overlay);
        }
        const std::size_t first = overlay->vertices().size();
        const bool image = drawn.kind == UISystem::DrawnGraphic::Kind::Image;
        if (image) {
            Paint(static_cast<const Image&>(*drawn.graphic), *overlay, sprites);
        } else if (font != nullptr) {
            const auto& text = static_cast<const Text&>(*drawn.graphic);
            const Rect r = text.ScreenRect();
            // Labels keep to their rectangles.
            const FontAtlas::Clip clip{r.min, r.max};
            font->AddText(*overlay, text.text(), r.min, r.max, text.pixelSize(),
                          AlignOf(text.alignment()), text.color(), &clip);
        }
        if (held != nullptr && IsUnder(*drawn.graphic, *held)) {
            overlay->PressSince(first, heldCentre, held->pressedScale, held->pressedShade);
        }
        if (!popOuts_.empty()) {
            const bool plain = image && static_cast<const Image&>(*drawn.graphic).sprite().empty();
            popOuts_.Drew(*drawn.graphic, plain, *overlay, first);
        }
    }
    popOuts_.End(*overlay, world.time().unscaledDeltaTime());
}

}  // namespace engine::ui
