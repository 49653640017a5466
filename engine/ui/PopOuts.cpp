/*
 * Records the overlay vertices of watched panels while they show and replays them, scaled and
 * faded, after they hide. Each frame runs Begin, Drew per graphic, then End, which compares this
 * frame with the last to notice a hiding. The watched roots are held by plain pointer, so each
 * must outlive its entry.
 */
#include "engine/ui/PopOuts.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void PopOuts::Watch(const SceneObject& root, float seconds, float toScale) {
    // Keeps one entry per root; watching again starts afresh, with no picture.
    Forget(root);
    Watched& w = watched_.emplace_back();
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
        // A hidden panel keeps its last picture, which End still has to draw.
        if (w.root->activeInHierarchy()) {
            w.picture.clear();
        }
    }
}

void PopOuts::Drew(const Graphic& graphic, const ScreenOverlay& overlay, std::size_t first) {
    const Transform& t = graphic.gameObject().transform();
    for (Watched& w : watched_) {
        if (!w.root->activeInHierarchy()) {
            continue;
        }
        const Transform& root = w.root->transform();
        if (&t == &root || t.IsChildOf(root)) {
            const auto& v = overlay.vertices();
            w.picture.insert(w.picture.end(), v.begin() + static_cast<std::ptrdiff_t>(first),
                             v.end());
            w.drawnThisFrame = true;
        }
    }
}

void PopOuts::End(ScreenOverlay& overlay, float dt) {
    for (Watched& w : watched_) {
        const bool shown = w.root->activeInHierarchy() && w.drawnThisFrame;
        if (shown) {
            // Showing the panel again cancels a pop-out still running.
            w.left = 0.0f;
        } else if (w.shown && !w.picture.empty()) {
            // Just hidden: pop out from the middle of what it showed.
            glm::vec2 lo(std::numeric_limits<float>::max());
            glm::vec2 hi(std::numeric_limits<float>::lowest());
            for (const ScreenOverlay::Vertex& v : w.picture) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            w.centre = 0.5f * (lo + hi);
            w.left = w.seconds;
        }
        // Updated after the test above, so a hiding starts the pop-out only once.
        w.shown = shown;
        // (A hair's leeway: a time added up from frame steps lands a little off its end.)
        if (shown || w.left <= 1e-4f) {
            continue;
        }
        // With 0.1 of 0.2 seconds left and toScale 0.5, t is 0.5, the scale 0.75 and the fade 0.5.
        // Zero seconds never gets here, so the division holds.
        const float t = 1.0f - w.left / w.seconds;
        const float scale = 1.0f + (w.toScale - 1.0f) * t;
        const float fade = 1.0f - t;
        // Copied by value: the stored picture stays at full size for the next frame.
        for (ScreenOverlay::Vertex v : w.picture) {
            v.position = w.centre + (v.position - w.centre) * scale;
            v.color.a *= fade;
            overlay.Add(v);
        }
        w.left -= dt;
    }
}

}  // namespace engine::ui
