#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Tween.h"
#include "game/frame/Enums.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}

class BackpackManager;
class EconomyManager;
class ExpandDSSO;
class FirstMoveHint;
class JewelersManager;
class JewelryBaseSettingsSO;
class NextGoalArrow;
class PreferenceStore;
class UpgradeManager;

// The first-play guide: once the first-move hint is done, the hint's plate tells a new player
// the game's first steps, one short caption at a time: mine a rock, sell at the exchange, buy at
// the shop, pay a gate, deliver to the jewelers. A step's caption shows while it is the next
// thing to do: selling, buying and paying while the next-goal arrow points at the exchange, the
// shop or a gate; mining while the arrow has nothing to point at; delivering when the arrow has
// nothing to point at, a sale has been made and the backpack holds a stone the jewelers still
// need. A step is done once the game shows it was taken (a stone carried, a coin earned, an
// upgrade bought, a coin paid into a gate, a stone delivered), however the player got there, so a
// saved game already past a step never shows its caption. What is done is saved under GUIDE_DONE
// (one bit a step) and never shown again. Besides that key it only presents: it changes nothing
// in the game.
class FirstPlayGuide : public engine::Component, public engine::StateReporter {
public:
    // The steps in the order a new player meets them; the bit of a step is 1 << its value.
    enum class Step { Mine, Sell, Buy, Pay, Deliver };
    static constexpr int STEPS = 5;
    static constexpr int ALL_DONE = (1 << STEPS) - 1;
    static std::string_view StepName(Step step);

    // The step whose caption shows now, if any.
    bool showing() const { return showing_; }
    Step step() const { return step_; }
    static constexpr int Bit(Step step) { return 1 << static_cast<int>(step); }
    bool Done(Step step) const { return (done_ & Bit(step)) != 0; }

    void BackpackManager_OnStoneAddedToBackpack(StoneType st);
    void BackpackManager_OnStoneRemovedFromBackpack(StoneType st);
    void EconomyManager_OnCoinCountChanged();
    void UpgradeManager_OnUpgradeUnlocked(UpgradeType ut, int count);

    // "guide": the caption's step ("mine", "sell", "buy", "pay", "deliver") or null, and
    // "guideDone": the steps done, as saved.
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<FirstPlayGuide>& f);
    // The hint, the arrow, the plate and the caption must be named, one caption a step, the pop's
    // duration above 0.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    static constexpr StoneType KINDS[] = {StoneType::JSP, StoneType::QRZ, StoneType::LAP};

    // The steps the game's state shows taken, with those saved.
    int Taken() const;
    bool CarriesNeeded() const;
    // Whether `step` is the next thing to do now (it may be done already).
    bool Due(Step step) const;
    void Show(bool show, Step step);

    FirstMoveHint* hint = nullptr;
    NextGoalArrow* arrow = nullptr;
    // The hint's plate, shown while the hint or a caption shows; the caption's label on it.
    engine::SceneObject* plate = nullptr;
    engine::ui::Text* caption = nullptr;
    // One line a step, in the order of Step.
    std::vector<std::string> captions;
    // The gates' prices, whose first coin paid takes the paying step.
    std::vector<ExpandDSSO*> gates;
    // A new caption pops: the plate grows to popScale and back in popDuration seconds.
    float popScale = 1.08f;
    float popDuration = 0.35f;
    BackpackManager* backpackManager = nullptr;              // received
    EconomyManager* economyManager = nullptr;                // received
    UpgradeManager* upgradeManager = nullptr;                // received
    JewelersManager* jewelersManager = nullptr;              // received
    JewelryBaseSettingsSO* jewelryBaseSettingsSO = nullptr;  // received

    // The process-wide store, taken at start: finding it again is not free.
    PreferenceStore* store_ = nullptr;
    int done_ = 0;
    bool started_ = false;
    bool changed_ = false;
    bool showing_ = false;
    Step step_ = Step::Mine;
    engine::tween::Tween pop_;
};
