#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Input;
struct DeveloperView;
}  // namespace engine
namespace engine::ui {
class Text;
}

// Shows the frame rate in the text label of its object, "60 FPS": frames are counted over
// periods of half a second of real time, each period starting where the previous one ended. The
// label is a developer's: drawn only while the world's DeveloperView asks for it (the window's
// --fps), and F3 shows or hides it.
class FPSCounter : public engine::Component {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr std::string_view display = "{0} FPS";

protected:
    void Start() override;
    void Update() override;

private:
    // Draws the label only while the developer view asks for it, flipping that on F3.
    void ShowWhenAsked();

    std::int32_t m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0.0f;
    std::int32_t m_CurrentFps = 0;
    engine::ui::Text* m_Text = nullptr;
    engine::DeveloperView* developerView = nullptr;
    const engine::Input* input = nullptr;
};
