#pragma once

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
// towards its centre and fading out. Only a picture: the hidden panel takes no presses and counts
// as hidden from the moment it is hidden.
class PopOuts {
public:
    // Watches `root` (until Forget): on hiding, its last picture shrinks to `toScale` and fades
    // out over `seconds` of real time.
    void Watch(const SceneObject& root, float seconds, float toScale);
    void Forget(const SceneObject& root);

    // The painter's frame: Begin, then Drew for each graphic painted (its vertices from `first`
    // on), then End, which draws the panels popping out over everything and advances them by
    // `dt` seconds.
    void Begin();
    void Drew(const Graphic& graphic, const ScreenOverlay& overlay, std::size_t first);
    void End(ScreenOverlay& overlay, float dt);

    bool empty() const { return watched_.empty(); }

private:
    struct Watched {
        const SceneObject* root = nullptr;
        float seconds = 0.0f;
        float toScale = 1.0f;
        bool shown = false;
        bool drawnThisFrame = false;
        float left = 0.0f;
        glm::vec2 centre{0.0f};
        std::vector<ScreenOverlay::Vertex> picture;
    };

    std::vector<Watched> watched_;
};

}  // namespace engine::ui
