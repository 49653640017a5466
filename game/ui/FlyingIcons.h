#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Tween.h"
#include "game/frame/Enums.h"
#include "game/ui/FlyingIconTarget.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui
namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class BackpackManager;
class EconomyManager;

// Small pictures that fly to the HUD's counters: a collected stone's kind from the miner to that
// kind's counter, and coins earned from where they were earned to the coin counter, which punches
// as each lands. It only presents: the counters change when they always did, and the flights ride
// real time. The icons are a fixed pool of the canvas's images, hidden between flights; a launch
// with every icon in the air is skipped, and nothing is launched while the game's clock is
// stopped (the advert), since nothing the player did could have sent it.
class FlyingIcons : public engine::Component {
public:
    void BackpackManager_OnStoneAddedToBackpack(StoneType st);
    void EconomyManager_OnCoinSource(int value);

    // Icons now in the air.
    int InFlight() const;

    static void Describe(engine::scene::FieldsOf<FlyingIcons>& f);
    // A pool of icons on this canvas, a target per stone kind and one for the coins, each with
    // its picture and punched element, and durations above 0.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Flight {
        engine::ui::Image* icon = nullptr;
        engine::ui::RectTransform* rect = nullptr;
        const FlyingIconTarget* target = nullptr;
        int punchIndex = 0;
        glm::vec2 from{0.0f};
        float bend = 0.0f;
        engine::tween::Tween tween;
    };

    // Sends a free icon from the screen point of `origin` to `target`; none when every icon is
    // in the air, the clock is stopped or the origin is not in front of the main camera.
    void Launch(const engine::Transform* origin, const FlyingIconTarget& target, int punchIndex);
    void Place(Flight& flight);
    void Land(Flight& flight);
    // A point in drawable pixels (y down) in this canvas's units (y up).
    glm::vec2 ToCanvas(glm::vec2 screen) const;

    std::vector<engine::ui::Image*> icons;
    engine::Transform* stoneFrom = nullptr;
    engine::Transform* coinFrom = nullptr;
    // In StoneType order: JSP, QRZ, LAP.
    std::vector<FlyingIconTarget> stones;
    FlyingIconTarget coins;
    int coinIconsPerSale = 1;  // icons, at least 1
    // Above the origin's position, in metres: the miner's chest rather than its feet.
    float fromHeight = 1.0f;
    float flightDuration = 0.55f;  // seconds of real time
    float startScale = 1.25f;      // factors of the icon's scale at the start
    float endScale = 0.8f;         // and at the end of the flight
    float punchScale = 1.2f;       // factor of the target's scale at its punch
    float punchDuration = 0.14f;   // seconds of real time, out and back

    BackpackManager* backpackManager = nullptr;  // received
    EconomyManager* economyManager = nullptr;    // received

    std::vector<Flight> flights_;
    // Per target (the stones in StoneType order, then the coins): its rest scale and its punch.
    std::vector<float> restScales_;
    std::vector<engine::tween::Tween> punches_;
    int launches_ = 0;
};
