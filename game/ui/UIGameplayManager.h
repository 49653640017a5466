#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Tween.h"
#include "game/frame/Enums.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
}
namespace engine::scene {
class DataCheck;
}  // namespace engine::scene
namespace Tessel::uiFlowController::domain::usecase {
class UIFlowManager;
}
namespace Tessel::uielementcontroller::controller {
class UIElementController;
}

class AudioManager;
class BackpackDSSO;
class BackpackManager;
class EconomyDSSO;
class EconomyManager;
class PickaxeShapeManager;
class PlayerLevelManager;
class UISettingsManager;

// The images that draw the on-screen joystick.
struct JoystickReferences {
    std::vector<engine::ui::Image*> UIReferences;
    static void Describe(engine::scene::FieldsOf<JoystickReferences>& f);
};

// The always-visible gameplay HUD. It follows the backpack (a label per stone kind, the fill bar
// turning from green towards red and pulsing while full), the coins and the player level with its
// experience bar, and writes them by tag through the element binding library; it shows and hides
// the win panel and opens the settings through the panel flow library's use-case layer (so its
// shows and hides raise no events), and fades the joystick with the analog setting. It shows
// nothing of its own at start: the sources' start-up events bring the first values.
class UIGameplayManager : public engine::Component {
public:
    // The tags it writes.
    static constexpr std::string_view PLAYER_LEVEL_NUMBER = "PlayerLevelNumber";
    static constexpr std::string_view XP_BAR_TEXT = "XPBarText";
    static constexpr std::string_view XP_BAR = "XPBar";
    static constexpr std::string_view JSP = "JSP";
    static constexpr std::string_view LAP = "LAP";
    static constexpr std::string_view QRZ = "QRZ";
    static constexpr std::string_view COIN = "Coin";
    static constexpr std::string_view LONG_PICKAXE_FILL = "LongPickaxeFill";
    static constexpr std::string_view GOLD_PICKAXE_FILL = "GoldPickaxeFill";
    // The seconds a power-up has left, "12s".
    static constexpr std::string_view LONG_PICKAXE_SECONDS = "LongPickaxeSeconds";
    static constexpr std::string_view GOLD_PICKAXE_SECONDS = "GoldPickaxeSeconds";
    static constexpr std::string_view BACKPACK = "Backpack";
    // What the backpack bar reads: "12/20" carried of the capacity, or BACKPACK_FULL.
    static constexpr std::string_view BACKPACK_TEXT = "BackpackText";
    static constexpr std::string_view BACKPACK_FULL = "FULL";

    // Button handlers.
    void ClickOnSettingsBtn();
    void ClickOnWinClose();
    // Every jeweler requirement is met: the win panel shows.
    void OnJewelryFinish();

    // Event handlers: the stone's label then the bar; all three labels (JSP, QRZ, LAP) then the
    // bar; the bar alone.
    void BackpackManager_OnStoneAddedToBackpack(StoneType st);
    void BackpackManager_OnStoneRemovedFromBackpack(StoneType st);
    void BackpackManager_OnInitializationFinish();
    void BackpackManager_OnCapacityUpgrade();
    void EconomyManager_OnCoinCountChanged();
    // (level, experience needed to leave it, experience gathered in it).
    void PlayerLevelManager_OnPlayerLevelIncrease1(const std::tuple<int, int, int>& level);
    void PlayerLevelManager_OnPlayerXPIncrease(int xp);
    void PlayerLevelManager_OnPlayerMaxLevel(int maxLevel);
    void UISettingsManager_OnAnalogSettingsChanged(bool state);
    void PickaxeShapeManager_OnTimerStart(LootType lt);
    void PickaxeShapeManager_OnTimerUpdate(const std::tuple<LootType, float, float>& timer);
    void PickaxeShapeManager_OnLootEffectEnd(LootType lt);

    static void Describe(engine::scene::FieldsOf<UIGameplayManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateStoneLabel(StoneType st);
    void UpdateBackpackBar();
    void UpdateFullPulse();
    // {"kind": "ui.pulse", "target": the pulsed element, "action": "start", "resume" or "pause"}
    void TracePulse(std::string_view action) const;
    void UpdateExperience(int xp);
    // Writes a whole number in plain decimal under a text tag.
    void WriteNumber(std::string_view tag, int value);
    // "{0}/{1}" under `tag`.
    void WriteFraction(std::string_view tag, int part, int whole);

    JoystickReferences joystickReferences;
    engine::ui::Image* backpackFill = nullptr;
    engine::Transform* backpackToScale = nullptr;
    float maxBackpackScale = 1.15f;      // scale factor at the top of the full-backpack pulse
    float normalBackpackScale = 1.0f;    // scale factor at rest
    float backpackScaleDuration = 0.4f;  // seconds of game time a swing
    // The level badge pops out to `levelPopScale` and back, `levelPopDuration` seconds each way,
    // with the level-up fanfare, at every level gained while playing (not at start).
    engine::Transform* levelBadge = nullptr;
    float levelPopScale = 1.35f;
    float levelPopDuration = 0.16f;

    Tessel::uielementcontroller::controller::UIElementController* uIElementController = nullptr;
    EconomyDSSO* economyDSSO = nullptr;
    EconomyManager* economyManager = nullptr;
    BackpackManager* backpackManager = nullptr;
    BackpackDSSO* backpackDSSO = nullptr;
    PlayerLevelManager* playerLevelManager = nullptr;
    Tessel::uiFlowController::domain::usecase::UIFlowManager* uIFlowManager = nullptr;
    UISettingsManager* uISettingsManager = nullptr;
    AudioManager* audioManager = nullptr;
    PickaxeShapeManager* pickaxeShapeManager = nullptr;

    int _xpReq = 0;
    glm::vec4 whiteTransparent{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec4 whiteOpaque{1.0f};
    // Made the first time the backpack is full, then only paused and resumed.
    std::optional<engine::tween::Tween> backpackScaleTweener;
    engine::tween::Tween levelPop_;
    // Whether the start-up's level event has come: the ones after it are levels gained.
    bool levelShown_ = false;
    // The seconds each power-up bar shows, by LootType value; -1 before the first update.
    int secondsShown_[2] = {-1, -1};
};
