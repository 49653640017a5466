#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/ScreenOverlay.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Graphic;

// Panels that pop out: while a watched object is shown, the painter keeps a copy of what its
// graphics drew in the last frame; once it is hidden, that copy is drawn on for a moment, shrinking
// towards its centre and fading out, over the rest of its canvas and under the canvases above it.
// A panel that an opaque plain image drawn after it covered whole (a full-screen advert over an
// offer) was not seen, so it goes without a picture. Only a picture: the hidden panel takes no
// presses and counts as hidden from the moment it is hidden.
class PopOuts {
public:
    // Room for every panel of a game watched at once, so that a panel's first show (which starts
    // its watch) seldom reaches the heap.
    static constexpr std::size_t WATCH_ROOM = 64;
    PopOuts() { watched_.reserve(WATCH_ROOM); }

    // Watches `root` (until Forget): on hiding, its last picture shrinks to `toScale` and fades
    // out over `seconds` of real time.
    void Watch(const SceneObject& root, float seconds, float toScale);
    void Forget(const SceneObject& root);

    // The painter's frame: Begin; for each graphic in drawing order, DrawUnder with its canvas's
    // sorting order before painting it and Drew after (its vertices from `first` on; `plainImage`
    // for an image without a picture, which may cover a panel); then End, which draws the panels
    // still popping out and advances them all by `dt` seconds.
    void Begin();
    void DrawUnder(int sortingOrder, ScreenOverlay& overlay);
    void Drew(const Graphic& graphic, bool plainImage, const ScreenOverlay& overlay,
              std::size_t first);
    void End(ScreenOverlay& overlay, float dt);

    bool empty() const { return watched_.empty(); }

private:
    struct Watched {
        const SceneObject* root = nullptr;
        float seconds = 0.0f;
        float toScale = 1.0f;
        bool shown = false;
        bool drawnThisFrame = false;
        // Whether something drawn after it hid all of it, this frame and in its last shown one.
        bool coveredThisFrame = false;
        bool covered = false;
        // The sorting order of its canvas, and whether its picture went out this frame.
        int sortingOrder = 0;
        bool pictureDrawn = false;
        float left = 0.0f;
        glm::vec2 centre{0.0f};
        glm::vec2 lo{0.0f};
        glm::vec2 hi{0.0f};
        std::vector<ScreenOverlay::Vertex> picture;
    };
    // Just hidden: its picture goes out from now on, unless it was covered.
    static void StartGoing(Watched& w);
    static void DrawPicture(Watched& w, ScreenOverlay& overlay);

    std::vector<Watched> watched_;
};

}  // namespace engine::ui
