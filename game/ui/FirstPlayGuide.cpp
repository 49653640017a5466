/*
 * Chooses at most one of the first steps to caption on the hint's plate, judging by the game's
 * state rather than by a script. The event handlers only set changed_; Update then recomputes the
 * taken steps through Taken and saves them if they differ. Each frame after the hint is done, it
 * also looks for the first open step that Due accepts, and Show turns the answer into plate, label
 * and pop. done_ is the bit mask they share; Taken builds on it, so a step once taken stays taken.
 */
#include "game/ui/FirstPlayGuide.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Text.h"
#include "game/backpack/BackpackManager.h"
#include "game/frame/state/ExpandDSSO.h"
#include "game/frame/tuning/JewelryBaseSettingsSO.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SavedKeys.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/JewelersManager.h"
#include "game/ui/FirstMoveHint.h"
#include "game/ui/NextGoalArrow.h"

// The saved key holds one bit a step, and tools may write no more.
static_assert(SavedKeys::Of(SavedKeys::GUIDE_DONE).most == FirstPlayGuide::ALL_DONE);

void FirstPlayGuide::Describe(engine::scene::FieldsOf<FirstPlayGuide>& f) {
    using G = FirstPlayGuide;
    f.Field("hint", &G::hint)
        .Field("arrow", &G::arrow)
        .Field("plate", &G::plate)
        .Field("caption", &G::caption)
        .Field("captions", &G::captions)
        .Field("gates", &G::gates)
        .Field("popScale", &G::popScale)
        .Field("popDuration", &G::popDuration)
        .Receive("backpackManager", &G::backpackManager)
        .Receive("economyManager", &G::economyManager)
        .Receive("upgradeManager", &G::upgradeManager)
        .Receive("jewelersManager", &G::jewelersManager)
        .Receive("jewelryBaseSettingsSO", &G::jewelryBaseSettingsSO);
}

void FirstPlayGuide::CheckSceneData(engine::scene::DataCheck& check) const {
    if (hint == nullptr) {
        check.Error("hint", "expected the path of the first-move hint, whose plate it takes over");
    }
    if (arrow == nullptr) {
        check.Error("arrow", "expected the path of the next-goal arrow, whose goal it explains");
    }
    if (plate == nullptr) {
        check.Error("plate", "expected the path of the hint's plate");
    }
    if (caption == nullptr) {
        check.Error("caption", "expected the path of the Text that shows a step's caption");
    }
    // Start reads the first line and Show indexes the list by the step's value, so a short list
    // would be read out of range.
    if (captions.size() != STEPS) {
        check.Error("captions", "expected " + std::to_string(STEPS) +
                                    " lines, one a step: mine, sell, buy, pay, deliver; got " +
                                    std::to_string(captions.size()));
    }
    if (!(popDuration > 0.0f)) {
        check.Error("popDuration", "expected a duration above 0 seconds");
    }
}

void FirstPlayGuide::OnEnable() {
    using G = FirstPlayGuide;
    backpackManager->OnStoneAddedToBackpack.Add<&G::BackpackManager_OnStoneAddedToBackpack>(this);
    backpackManager->OnStoneRemovedFromBackpack.Add<&G::BackpackManager_OnStoneRemovedFromBackpack>(
        this);
    economyManager->OnCoinCountChanged.Add<&G::EconomyManager_OnCoinCountChanged>(this);
    upgradeManager->OnUpgradeUnlocked.Add<&G::UpgradeManager_OnUpgradeUnlocked>(this);
    // Events raised while the guide was disabled were not heard, so the next Update has to
    // recompute.
    changed_ = true;
}

void FirstPlayGuide::OnDisable() {
    using G = FirstPlayGuide;
    backpackManager->OnStoneAddedToBackpack.Remove<&G::BackpackManager_OnStoneAddedToBackpack>(
        this);
    backpackManager->OnStoneRemovedFromBackpack
        .Remove<&G::BackpackManager_OnStoneRemovedFromBackpack>(this);
    economyManager->OnCoinCountChanged.Remove<&G::EconomyManager_OnCoinCountChanged>(this);
    upgradeManager->OnUpgradeUnlocked.Remove<&G::UpgradeManager_OnUpgradeUnlocked>(this);
}

void FirstPlayGuide::BackpackManager_OnStoneAddedToBackpack(StoneType) {
    // The work is left to Update, so a burst of events in one frame costs a single pass through
    // Taken.
    changed_ = true;
}
void FirstPlayGuide::BackpackManager_OnStoneRemovedFromBackpack(StoneType) {
    changed_ = true;
}
void FirstPlayGuide::EconomyManager_OnCoinCountChanged() {
    changed_ = true;
}
void FirstPlayGuide::UpgradeManager_OnUpgradeUnlocked(UpgradeType, int) {
    changed_ = true;
}

void FirstPlayGuide::Start() {
    store_ = &PreferenceStore::Instance();
    // The mask drops bits that belong to no step: a stored 33 would be read as 1.
    done_ = store_->GetInt(SavedKeys::GUIDE_DONE, 0) & ALL_DONE;
    // The label keeps the room of the longest text it has held: the longest line now, so that
    // no later line allocates in play.
    const std::string* longest = &captions.front();
    for (const std::string& line : captions) {
        longest = line.size() > longest->size() ? &line : longest;
    }
    caption->SetText(*longest);
    caption->SetText("");
}

// Starts from the steps already done and adds what the game shows now. The order matters, because
// later steps prove earlier ones: Buy and Pay must be settled before Sell, and all the others
// before Mine. From 0, a part-paid gate with no coins left gives Pay (8), then Sell (10), then
// Mine (11), leaving Buy and Deliver open.
int FirstPlayGuide::Taken() const {
    int taken = done_;
    if (upgradeManager->GetLastUnlockedsOf(UpgradeType::MagnetRadius) > 0 ||
        upgradeManager->GetLastUnlockedsOf(UpgradeType::BackpackSpace) > 0) {
        taken |= Bit(Step::Buy);
    }
    for (const ExpandDSSO* gate : gates) {
        // One coin is enough: a gate priced 100 with 99 remaining counts as paid into.
        if (gate->RemainingCost() < gate->BaseCost()) {
            taken |= Bit(Step::Pay);
        }
    }
    // Must keep the order of KINDS, since the loop below pairs the two by index.
    const int needed[] = {jewelryBaseSettingsSO->jspReq(), jewelryBaseSettingsSO->qrzReq(),
                          jewelryBaseSettingsSO->lapReq()};
    bool carried = false;
    for (int i = 0; i < 3; ++i) {
        if (jewelersManager->Remaining(KINDS[i]) < needed[i]) {
            taken |= Bit(Step::Deliver);
        }
        carried = carried || backpackManager->GetStoneCount(KINDS[i]) > 0;
    }
    // Coins come only from the exchange, and leave only for what the shop and the gates sell.
    if (economyManager->Coins() > 0 || (taken & (Bit(Step::Buy) | Bit(Step::Pay))) != 0) {
        taken |= Bit(Step::Sell);
    }
    // Stones come only from rocks.
    if (carried || (taken & ~Bit(Step::Mine)) != 0) {
        taken |= Bit(Step::Mine);
    }
    return taken;
}

// One kind must meet both conditions: carrying JSP does not help when only LAP is still wanted.
bool FirstPlayGuide::CarriesNeeded() const {
    for (StoneType kind : KINDS) {
        if (backpackManager->GetStoneCount(kind) > 0 && jewelersManager->Remaining(kind) > 0) {
            return true;
        }
    }
    return false;
}

// Mine and Deliver both wait for an arrow without a goal, yet they never compete: Deliver needs
// the Sell bit, and Taken sets Mine whenever Sell is set.
bool FirstPlayGuide::Due(Step step) const {
    using Goal = NextGoalArrow::Goal;
    switch (step) {
        case Step::Mine:
            return arrow->goal() == Goal::None;
        case Step::Sell:
            return arrow->goal() == Goal::Exchange;
        case Step::Buy:
            return arrow->goal() == Goal::Shop;
        case Step::Pay:
            return arrow->goal() == Goal::Gate;
        case Step::Deliver:
            return arrow->goal() == Goal::None && Done(Step::Sell) && CarriesNeeded();
    }
    return false;
}

void FirstPlayGuide::Update() {
    // The game's state is read from the first frame on, once every manager has loaded its own
    // (the gates their prices). What a game saved before the guide existed shows taken is not
    // written back until a step is newly taken, so a start alone never writes the file.
    if (!started_) {
        started_ = true;
        changed_ = false;
        done_ = Taken();
    } else if (changed_) {
        changed_ = false;
        // An event that takes no new step leaves the mask equal and the file untouched. Once all
        // five bits are set, nothing is written again.
        if (const int taken = Taken(); taken != done_) {
            done_ = taken;
            store_->SetInt(SavedKeys::GUIDE_DONE, done_);
            store_->Save();
        }
    }
    // The hint's own line comes first; the steps follow in their order.
    Step due = Step::Mine;
    bool show = false;
    if (hint->done()) {
        // Stops at the first step that is both open and due, so an earlier open step does not
        // block a later one: with Mine and Sell done and the arrow at a gate, Buy is passed over
        // and Pay shows. If none fits, `due` ends on the last step, which Show records without a
        // caption.
        for (int i = 0; i < STEPS && !show; ++i) {
            due = static_cast<Step>(i);
            show = !Done(due) && Due(due);
        }
    }
    Show(show, due);
}

void FirstPlayGuide::Show(bool show, Step step) {
    // The hint uses the same plate, so it stays up without a caption until the hint is done.
    const bool plateShown = show || !hint->done();
    if (plate->activeSelf() != plateShown) {
        plate->SetActive(plateShown);
    }
    engine::SceneObject& line = caption->gameObject();
    if (line.activeSelf() != show) {
        line.SetActive(show);
    }
    // Update calls this every frame; without this return the text would be set and the pop
    // restarted each time.
    if (show == showing_ && step == step_) {
        return;
    }
    showing_ = show;
    step_ = step;
    if (!show) {
        return;
    }
    caption->SetText(captions[static_cast<std::size_t>(step)]);
    pop_.Kill();
    engine::Transform& grows = plate->transform();
    // A pop cut short leaves the plate enlarged, and the next one would start from that size and
    // return to it.
    grows.SetLocalScale(glm::vec3(1.0f));
    // Two half-length loops, out and back: the default 0.35 gives 0.175 seconds each way and ends
    // at scale 1.
    pop_ = world()
               .Service<engine::tween::TweenRunner>()
               .Scale(grows, popScale, popDuration * 0.5f)
               .SetEase(engine::tween::Ease::OutSine)
               .SetLoops(2, engine::tween::LoopType::Yoyo)
               .SetLink(gameObject());
}

std::string_view FirstPlayGuide::StepName(Step step) {
    switch (step) {
        case Step::Mine:
            return "mine";
        case Step::Sell:
            return "sell";
        case Step::Buy:
            return "buy";
        case Step::Pay:
            return "pay";
        case Step::Deliver:
            return "deliver";
    }
    return "none";
}

void FirstPlayGuide::ReportState(nlohmann::json& state) const {
    // step_ holds a value even when no caption shows, so showing_ decides between a name and null.
    state["guide"] =
        showing_ ? nlohmann::json(std::string(StepName(step_))) : nlohmann::json(nullptr);
    // The raw mask: 3 means Mine and Sell are done.
    state["guideDone"] = done_;
}
