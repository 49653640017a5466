/*
 * Records the vertices that watched objects add to the overlay and replays them, shrinking and
 * fading, once those objects stop showing. Begin spots objects that went inactive and clears the
 * recordings of active ones, Drew refills them, and End settles what counts as shown and moves
 * time on. A replay runs while `left` is above zero, and `pictureDrawn` keeps DrawUnder and End
 * from both drawing it in one frame.
 */
#include "engine/ui/PopOuts.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

// An image at least this opaque hides what lies under it.
constexpr float OPAQUE_ALPHA = 0.99f;

}  // namespace

void PopOuts::Watch(const SceneObject& root, float seconds, float toScale) {
    // One entry per root: watching again drops the old entry along with any replay still running.
    Forget(root);
    Watched& w = watched_.emplace_back();
    // Only the address is kept and Begin reads through it, so the root must outlive its watch.
    w.root = &root;
    w.seconds = seconds;
    w.toScale = toScale;
}

void PopOuts::Forget(const SceneObject& root) {
    std::erase_if(watched_, [&](const Watched& w) { return w.root == &root; });
}

void PopOuts::Begin() {
    for (Watched& w : watched_) {
        w.drawnThisFrame = false;
        w.coveredThisFrame = false;
        w.pictureDrawn = false;
        // Noticed here, not just in End, so that DrawUnder can already slip the picture beneath
        // higher canvases this frame.
        if (w.shown && !w.root->activeInHierarchy()) {
            StartGoing(w);
        }
        // An inactive root keeps its last recording, which is what gets replayed. The bounds start
        // inside out so that the first vertex sets both.
        if (w.root->activeInHierarchy()) {
            w.picture.clear();
            w.lo = glm::vec2(std::numeric_limits<float>::max());
            w.hi = glm::vec2(std::numeric_limits<float>::lowest());
        }
    }
}

void PopOuts::DrawUnder(int sortingOrder, ScreenOverlay& overlay) {
    for (Watched& w : watched_) {
        if (!w.shown && !w.pictureDrawn && w.left > 1e-4f && w.sortingOrder < sortingOrder) {
            DrawPicture(w, overlay);
        }
    }
}

void PopOuts::Drew(const Graphic& graphic, bool plainImage, const ScreenOverlay& overlay,
                   std::size_t first) {
    const Transform& t = graphic.gameObject().transform();
    for (Watched& w : watched_) {
        if (!w.root->activeInHierarchy()) {
            continue;
        }
        const Transform& root = w.root->transform();
        if (&t == &root || t.IsChildOf(root)) {
            const auto& v = overlay.vertices();
            for (auto it = v.begin() + static_cast<std::ptrdiff_t>(first); it != v.end(); ++it) {
                w.picture.push_back(*it);
                w.lo = glm::min(w.lo, it->position);
                w.hi = glm::max(w.hi, it->position);
            }
            w.drawnThisFrame = true;
            const Canvas* canvas = graphic.canvas();
            w.sortingOrder = canvas != nullptr ? canvas->sortingOrder : 0;
        } else if (w.drawnThisFrame && plainImage && graphic.color().a >= OPAQUE_ALPHA) {
            const Rect r = graphic.ScreenRect();
            if (r.min.x <= w.lo.x && r.min.y <= w.lo.y && r.max.x >= w.hi.x && r.max.y >= w.hi.y) {
                w.coveredThisFrame = true;
            }
        }
    }
}

void PopOuts::End(ScreenOverlay& overlay, float dt) {
    for (Watched& w : watched_) {
        // An active root that drew nothing also counts as hidden, but its recording is empty, so
        // nothing is replayed.
        const bool shown = w.root->activeInHierarchy() && w.drawnThisFrame;
        if (shown) {
            w.left = 0.0f;
            w.covered = w.coveredThisFrame;
        } else if (w.shown) {
            StartGoing(w);
        }
        w.shown = shown;
        // (A hair's leeway: a time added up from frame steps lands a little off its end.)
        if (shown || w.left <= 1e-4f) {
            continue;
        }
        // No higher canvas came after this one to trigger DrawUnder.
        if (!w.pictureDrawn) {
            DrawPicture(w, overlay);
        }
        w.left -= dt;
    }
}

void PopOuts::StartGoing(Watched& w) {
    w.shown = false;
    // Tests `covered` from the last shown frame, as Begin has already reset `coveredThisFrame`.
    if (!w.picture.empty() && !w.covered) {
        // Pop out from the middle of what it showed.
        w.centre = 0.5f * (w.lo + w.hi);
        w.left = w.seconds;
    }
}

void PopOuts::DrawPicture(Watched& w, ScreenOverlay& overlay) {
    w.pictureDrawn = true;
    const float t = 1.0f - w.left / w.seconds;
    // With `toScale` 0.5, `seconds` 0.2 and `left` 0.05, t is 0.75, the scale 0.625 and the fade
    // 0.25.
    const float scale = 1.0f + (w.toScale - 1.0f) * t;
    const float fade = 1.0f - t;
    // Each vertex is a copy, so the scaling never compounds from frame to frame.
    for (ScreenOverlay::Vertex v : w.picture) {
        v.position = w.centre + (v.position - w.centre) * scale;
        v.color.a *= fade;
        overlay.Add(v);
    }
}

}  // namespace engine::ui
