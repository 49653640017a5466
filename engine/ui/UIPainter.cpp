#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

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
// A world label's outline: how far around the glyphs it reaches, in line heights, drawn as that
// many copies of the text around them.
constexpr float OUTLINE_WIDTH = 0.07f;
constexpr int OUTLINE_STEPS = 8;
// The short side of the screen that world labels' pixel sizes are given for; the gap kept
// between a label and the screen's edges, and above whom it keeps clear of (in line heights);
// the time over which a lift glides about two thirds of its way, in real seconds.
constexpr float SHORT_SIDE = 1080.0f;
constexpr float SCREEN_MARGIN = 10.0f;
constexpr float LIFT_GAP = 0.15f;
constexpr float LIFT_SECONDS = 0.08f;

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

// The box of a label's lines as AddText places them around `point`.
Rect TextBox(const FontAtlas& font, std::string_view text, glm::vec2 point, float pixelSize,
             glm::vec2 align) {
    float width = 0.0f;
    std::size_t lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        width = std::max(width, font.Width(text.substr(start, end - start), pixelSize));
        start = end + 1;
    }
    const glm::vec2 size{width, pixelSize * static_cast<float>(lines)};
    const glm::vec2 min = point - size * align;
    return {min, min + size};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// How the main camera shows world points on a screen of `screen` pixels.
struct WorldView {
    glm::mat4 viewProjection;
    glm::vec2 screen;
    float pixelsAtUnitDistance;
    float nearClip;

    // Where `p` shows, and how far ahead of the camera it is (0 behind or too near).
    glm::vec2 ScreenPoint(const glm::vec4& p, float& distance) const {
        const glm::vec4 clip = viewProjection * p;
        // For this projection w is the distance ahead of the camera.
        distance = clip.w > nearClip ? clip.w : 0.0f;
        if (distance <= 0.0f) {
            return glm::vec2(0.0f);
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
    }
};

// The part of the screen that the upright from `who`'s feet to `height` metres above them covers,
// `radius` metres round it (across the view and along the ground towards it, `forward` being
// the camera's); an empty one when it is not all ahead of the camera.
Rect UprightOnScreen(const WorldView& view, glm::vec3 forward, const Transform& who, float height,
                     float radius) {
    const glm::vec3 feet = who.position();
    const glm::vec3 level{forward.x, 0.0f, forward.z};
    const glm::vec3 along =
        glm::length(level) > 1e-4f ? glm::normalize(level) : glm::vec3(0.0f, 0.0f, 1.0f);
    Rect r{glm::vec2(std::numeric_limits<float>::max()),
           glm::vec2(std::numeric_limits<float>::lowest())};
    float nearest = std::numeric_limits<float>::max();
    for (const float up : {0.0f, height}) {
        for (const float ahead : {-radius, radius}) {
            float distance = 0.0f;
            const glm::vec2 p = view.ScreenPoint(
                glm::vec4(feet + glm::vec3(0.0f, up, 0.0f) + ahead * along, 1.0f), distance);
            if (distance <= 0.0f) {
                return {};
            }
            nearest = std::min(nearest, distance);
            r.min = glm::min(r.min, p);
            r.max = glm::max(r.max, p);
        }
    }
    const glm::vec2 side{radius * view.pixelsAtUnitDistance / nearest, 0.0f};
    return {r.min - side, r.max + side};
}

// Labels in the world, at their objects' positions as the main camera sees them, sized by their
// line height in world units at that distance (at least their smallest size) and by their
// transforms' scale; labels behind the camera or well off the screen are skipped. Each is lifted
// clear of whom it keeps clear of and kept inside the screen when it asks to be, then drawn: its
// plate, its outline, its glyphs (twice when bold).
void PaintWorldTexts(World& world, glm::vec2 screen, const FontAtlas& font,
                     ScreenOverlay& overlay) {
    Camera* camera = Camera::FindMain(world.scene());
    auto labels = world.scene().Active<WorldText>();
    if (camera == nullptr || screen.y <= 0.0f || labels.empty()) {
        return;
    }
    const WorldView view{
        camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix(), screen,
        screen.y / (2.0f * std::tan(glm::radians(camera->VerticalFieldOfView(screen.x / screen.y)) *
                                    0.5f)),
        camera->nearClipPlane};
    const float perShortSide = std::min(screen.x, screen.y) / SHORT_SIDE;
    const float glide = 1.0f - std::exp(-world.time().unscaledDeltaTime() / LIFT_SECONDS);
    for (WorldText* label : labels) {
        const Transform& transform = label->transform();
        const glm::mat4 model = transform.localToWorldMatrix();
        float distance = 0.0f;
        const glm::vec2 at = view.ScreenPoint(model[3], distance);
        if (distance <= 0.0f) {
            continue;
        }
        // The line height before the label's own scale, which shows and hides it, then with it.
        const float ownScale = transform.localScale().y;
        const float worldScale = glm::length(glm::vec3(model[1]));
        if (ownScale <= 0.0f || worldScale <= 0.0f) {
            continue;
        }
        const float unscaled = std::max(
            label->characterSize() * worldScale / ownScale * view.pixelsAtUnitDistance / distance,
            label->minLineHeight() * perShortSide);
        const float pixelSize = unscaled * ownScale;
        const float reach = pixelSize * (0.6f * static_cast<float>(label->text().size()) + 1.0f);
        if (at.x < -reach || at.y < -reach || at.x > screen.x + reach || at.y > screen.y + reach) {
            continue;
        }
        const bool onScreen = at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
        if (label->keepOnScreen() && !onScreen) {
            continue;
        }
        const glm::vec2 align = AlignOf(label->alignment());
        const bool plated = label->plateColor().a > 0.0f;
        const bool outlined = label->outlineColor().a > 0.0f;
        const float outline = std::max(1.0f, pixelSize * OUTLINE_WIDTH);
        const glm::vec2 margin = plated     ? pixelSize * PLATE_MARGIN
                                 : outlined ? glm::vec2(outline)
                                            : glm::vec2(0.0f);
        Rect box = TextBox(font, label->text(), at, pixelSize, align);
        box = {box.min - margin, box.max + margin};

        float lift = 0.0f;
        if (label->keepClearOf() != nullptr) {
            const Rect clear =
                UprightOnScreen(view, camera->transform().forward(), *label->keepClearOf(),
                                label->keepClearHeight(), label->keepClearRadius());
            // Tested where the label stands unlifted, so lifting never ends the reason for it.
            if (clear.size().y > 0.0f && Overlap(box, clear)) {
                lift = box.max.y - clear.min.y + pixelSize * LIFT_GAP;
            }
            lift = label->lift() + (lift - label->lift()) * glide;
            label->SetLift(lift);
        }
        glm::vec2 shift{0.0f, -lift};
        if (label->keepOnScreen()) {
            const float edge = SCREEN_MARGIN * perShortSide;
            const glm::vec2 lo = box.min + shift;
            const glm::vec2 hi = box.max + shift;
            shift += glm::max(glm::vec2(0.0f), glm::vec2(edge) - lo) -
                     glm::max(glm::vec2(0.0f), hi - (screen - glm::vec2(edge)));
            // Too large for the screen: its start shows.
            shift = glm::max(shift, glm::vec2(edge) - box.min);
        }
        const glm::vec2 point = at + shift;
        if (plated) {
            AddRoundedRect(overlay, Rect{box.min + shift, box.max + shift},
                           pixelSize * PLATE_RADIUS, label->plateColor());
        }
        const int passes = label->bold() ? 2 : 1;
        const glm::vec2 boldShift{std::max(1.0f, pixelSize * BOLD_SHIFT), 0.0f};
        if (outlined) {
            for (int pass = 0; pass < passes; ++pass) {
                for (int k = 0; k < OUTLINE_STEPS; ++k) {
                    const float a = glm::two_pi<float>() * static_cast<float>(k) / OUTLINE_STEPS;
                    const glm::vec2 p = point + static_cast<float>(pass) * boldShift +
                                        outline * glm::vec2(std::cos(a), std::sin(a));
                    font.AddText(overlay, label->text(), p, p, pixelSize, align,
                                 label->outlineColor());
                }
            }
        }
        for (int pass = 0; pass < passes; ++pass) {
            // A bold label is drawn again a hair to the right: the strokes thicken and the
            // shapes stay.
            const glm::vec2 p = point + static_cast<float>(pass) * boldShift;
            font.AddText(overlay, label->text(), p, p, pixelSize, align, label->color());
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
