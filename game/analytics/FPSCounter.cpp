/*
 * Counts Update calls over fixed periods of real time and turns each count into a whole rate for
 * the label. Start must run first, since it finds the label and sets the end of the first period.
 * Counting goes on while the label is hidden, so it has a recent rate when shown again.
 */
#include "game/analytics/FPSCounter.h"

#include <stdexcept>
#include <string>

#include "engine/core/DeveloperView.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace {

// The label's text for a rate: the display format filled in.
std::string Label(std::int32_t fps) {
    std::string text(FPSCounter::display);
    text.replace(text.find("{0}"), 3, std::to_string(fps));
    return text;
}

}  // namespace

void FPSCounter::Start() {
    m_FpsNextPeriod = static_cast<float>(time().realtimeSinceStartup()) + fpsMeasurePeriod;
    m_Text = gameObject().GetComponent<engine::ui::Text>();
    if (m_Text == nullptr) {
        // Later code uses m_Text unchecked, so a missing label stops here with the object's path.
        throw std::runtime_error("FPSCounter at " + gameObject().Path() +
                                 " needs a Text on the same object");
    }
    developerView = world().Find<engine::DeveloperView>();
    input = world().Find<engine::Input>();
    ShowWhenAsked();
}

void FPSCounter::ShowWhenAsked() {
    if (developerView != nullptr && input != nullptr && input->KeyWentDown(engine::Key::F3)) {
        developerView->frameRateShown = !developerView->frameRateShown;
    }
    const bool shown = developerView != nullptr && developerView->frameRateShown;
    if (m_Text->enabled() != shown) {
        m_Text->SetEnabled(shown);
    }
}

void FPSCounter::Update() {
    ShowWhenAsked();
    m_FpsAccumulator++;
    if (static_cast<float>(time().realtimeSinceStartup()) > m_FpsNextPeriod) {
        // The current frame is already counted: 30 frames in the 0.5 s period give 30 / 0.5 = 60.
        const auto fps = static_cast<std::int32_t>(m_FpsAccumulator / fpsMeasurePeriod);
        m_FpsAccumulator = 0;
        // Advancing from the old deadline, not from the present time, keeps a late frame from
        // shifting later periods.
        m_FpsNextPeriod += fpsMeasurePeriod;
        // The label is rewritten only when the rate changes: a steady frame allocates nothing.
        if (fps != m_CurrentFps) {
            m_CurrentFps = fps;
            m_Text->SetText(Label(fps));
        }
    }
}
