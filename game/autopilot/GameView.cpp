/*
 * Scans a started scene once, in the constructor, and keeps raw pointers to the managers, rocks,
 * gates, pickups and panels it meets, so the view is usable while those objects live. The scan
 * takes objects in whatever order the scene gives them. The checks for missing parts and the
 * lookups of panels and buttons therefore run after it, and each failure throws. The queries at
 * the end ask the managers afresh on each call, while the areas and rock positions are copies from
 * the time of the scan.
 */
#include "game/autopilot/GameView.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/Button.h"
#include "game/backpack/BackpackManager.h"
#include "game/frame/TagNames.h"
#include "game/frame/markers/LootTypeComponent.h"
#include "game/frame/tuning/StoneDSSO.h"
#include "game/mining/MineHitColliderManager.h"
#include "game/mining/MineManager.h"
#include "game/player/PlayerCollisionMediator.h"
#include "game/powerups/AdManager_Fake.h"
#include "game/powerups/PickaxeShapeManager.h"
#include "game/powerups/UILootManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/BridgesManager.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExpandCollisionDetector.h"
#include "game/trade/ExpandManager.h"
#include "game/trade/JewelerCollisionDetector.h"
#include "game/trade/JewelersManager.h"
#include "game/ui/UIGameplayManager.h"
#include "game/ui/UIUpgradeManager.h"
#include "game/ui/flow/config/UICollection.h"

namespace {

template <class T>
void Take(T*& slot, engine::SceneObject& object) {
    // The first T met in the scan wins and later ones are ignored, so a slot must start out null.
    if (slot == nullptr) {
        slot = object.GetComponent<T>();
    }
}

template <class T>
void Require(const T* found, const char* what) {
    // Called after the scan, as a null slot during it may just mean that the object has not come
    // up yet.
    if (found == nullptr) {
        throw std::runtime_error(std::string("the autopilot needs ") + what + " in the scene");
    }
}

// Looks on the object itself, not its children, and returns a copy: a collider that moves later
// does not move the area.
engine::Bounds AreaOf(const engine::SceneObject& object) {
    const auto* collider = object.GetComponent<engine::Collider>();
    if (collider == nullptr) {
        throw std::runtime_error("the autopilot needs a collider on '" + object.Path() + "'");
    }
    return collider->bounds();
}

// The gate whose object holds `object`, or null.
ExpandManager* GateAbove(engine::SceneObject& object) {
    // Starts at the object itself, so a gate on the same object counts, and the nearest one going
    // up is taken.
    for (engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (auto* gate = t->gameObject().GetComponent<ExpandManager>()) {
            return gate;
        }
    }
    return nullptr;
}

// The button on `object` or beneath it, shown or not, that calls `method` of a `Handler`, or null.
template <class Handler>
engine::ui::Button* ButtonCalling(engine::SceneObject& object, std::string_view method) {
    if (auto* button = object.GetComponent<engine::ui::Button>()) {
        const engine::ui::ButtonBinding& click = button->onClick();
        // Both the target's type and the method's name must match, since another handler may have
        // a method of the same name. A button with no target is passed over, as dynamic_cast turns
        // null into null.
        if (dynamic_cast<const Handler*>(click.target) != nullptr && click.methodName == method) {
            return button;
        }
    }
    // Depth first, with the object before its children: the first match ends the search.
    for (engine::Transform* child : object.transform().children()) {
        if (auto* button = ButtonCalling<Handler>(child->gameObject(), method)) {
            return button;
        }
    }
    return nullptr;
}

// The template argument decides the search. The text in `handler` serves the error message alone,
// so the two must be kept in step by hand.
template <class Handler>
engine::ui::Button* RequireButton(engine::SceneObject& panel, std::string_view method,
                                  std::string_view handler) {
    engine::ui::Button* button = ButtonCalling<Handler>(panel, method);
    if (button == nullptr) {
        throw std::runtime_error("the autopilot needs a button on '" + panel.Path() +
                                 "' that calls " + std::string(handler) + "." +
                                 std::string(method));
    }
    return button;
}

using Tessel::uiFlowController::config::UICollection;

// The one panel the tables of panels list as `type`.
engine::SceneObject& PanelOf(const std::vector<const UICollection*>& tables, UIType type) {
    engine::SceneObject* panel = nullptr;
    int listed = 0;
    for (const UICollection* table : tables) {
        for (const auto& data : table->UIDatas()) {
            // An entry without an object is not counted: a type listed once with null and once
            // with a panel still gives 1.
            if (data.UIType == type && data.UIGO != nullptr) {
                panel = data.UIGO;
                ++listed;
            }
        }
    }
    // Counted over all the tables together. With two entries the last one seen would win by chance
    // of order, so that fails just as none does; the same panel listed twice also counts as 2.
    if (listed != 1) {
        throw std::runtime_error("the autopilot needs the scene's table of panels to list one " +
                                 std::string(engine::EnumName(type)) + " panel, not " +
                                 std::to_string(listed));
    }
    return *panel;
}

}  // namespace

bool GameView::Rock::Empty() const {
    return mine->CurrentHP() == 0;
}

bool GameView::Rock::Locked() const {
    // A rock without a lock component counts as unlocked.
    return lock != nullptr && lock->IsLocked();
}

GameView::GameView(engine::Runtime& rt) : runtime(rt) {
    // An area is a plain value with no null to test, so these flags record that the exchange and
    // the shop were found.
    bool haveExchange = false;
    bool haveShop = false;
    std::vector<const UICollection*> panelTables;
    runtime.world().scene().ForEachObject([&](engine::SceneObject& object) {
        if (const auto* table = object.GetComponent<UICollection>()) {
            // Only collected here: a panel must be the single one of its type across all tables,
            // which can't be known until the scan ends.
            panelTables.push_back(table);
        }
        Take(backpack, object);
        Take(economy, object);
        Take(upgrades, object);
        Take(level, object);
        Take(jewelers, object);
        Take(bridges, object);
        Take(pickaxe, object);
        Take(advert, object);
        Take(mines, object);
        if (minerObject == nullptr && object.GetComponent<engine::CharacterController>()) {
            minerObject = &object;
        }
        if (auto* mine = object.GetComponent<MineManager>()) {
            // The position is copied now, while `mine` and `lock` stay pointers, so Empty and
            // Locked answer for the present moment.
            Rock rock{mine, object.GetComponentInChildren<MineHitColliderManager>(true),
                      StoneType::JSP, object.transform().position()};
            // A mine that gives no stone kind keeps the JSP set above.
            if (const StoneDSSO* kind = mine->StoneKind()) {
                rock.kind = kind->stoneType;
            }
            rocks.push_back(rock);
        }
        if (object.GetComponent<ExpandCollisionDetector>() != nullptr) {
            // The name comes from the gate, but the area from the detector's own collider. A
            // detector with no gate above it is skipped without an error, and two detectors under
            // one gate make two entries.
            if (ExpandManager* gate = GateAbove(object)) {
                gates.push_back({gate, gate->gameObject().name(), AreaOf(object)});
            }
        }
        if (object.GetComponent<JewelerCollisionDetector>() != nullptr) {
            jewelerAreas.push_back(AreaOf(object));
        }
        if (object.CompareTag(TagNames::Loot)) {
            // Both the tag and the component are needed; an object with just one of them is no
            // pickup.
            if (auto* kind = object.GetComponent<LootTypeComponent>()) {
                pickups.push_back({&object, kind->LootType()});
            }
        }
        // Unlike the slots filled by Take, a later object with this tag replaces the earlier area.
        // The shop below works the same way.
        if (object.CompareTag(TagNames::Exchange)) {
            exchange = AreaOf(object);
            haveExchange = true;
        }
        if (object.CompareTag(TagNames::UpgradeShop)) {
            shop = AreaOf(object);
            haveShop = true;
        }
    });
    // These come before the lines below that follow the pointers. Gates, pickups and jeweler areas
    // are not checked, so those lists may be empty.
    Require(minerObject, "a miner (a CharacterController)");
    Require(backpack, "a BackpackManager");
    Require(economy, "an EconomyManager");
    Require(upgrades, "an UpgradeManager");
    Require(level, "a PlayerLevelManager");
    Require(jewelers, "a JewelersManager");
    Require(bridges, "a BridgesManager");
    Require(pickaxe, "a PickaxeShapeManager");
    Require(advert, "an AdManager_Fake");
    Require(mines, "a PlayerCollisionMediator");
    if (!haveExchange || !haveShop || rocks.empty()) {
        throw std::runtime_error("the autopilot needs an exchange, a shop and rocks in the scene");
    }
    miner = &minerObject->transform();
    shopPanel = &PanelOf(panelTables, UIType::shop);
    shopClose =
        RequireButton<UIUpgradeManager>(*shopPanel, "ClickOnCloseButton", "UIUpgradeManager");
    winPanel = &PanelOf(panelTables, UIType::win);
    winClose = RequireButton<UIGameplayManager>(*winPanel, "ClickOnWinClose", "UIGameplayManager");
    // This order fixes the meaning of the index: offers[0] is the long axe and offers[1] the gold
    // axe. POWERUPS lists them the other way round, so one index can't serve both.
    const UIType offerTypes[] = {UIType::longAxeLoot, UIType::goldAxeLoot};
    for (std::size_t i = 0; i < offers.size(); ++i) {
        engine::SceneObject& panel = PanelOf(panelTables, offerTypes[i]);
        offers[i] = {&panel,
                     RequireButton<UILootManager>(panel, "ClickOnWatchAD", "UILootManager")};
    }
}

glm::vec3 GameView::MinerAt() const {
    return miner->position();
}

int GameView::Carried(StoneType st) const {
    return backpack->GetStoneCount(st);
}

int GameView::Carried() const {
    int all = 0;
    // Sums the kinds in KINDS: 3 JSP, 0 QRZ and 2 LAP give 5.
    for (StoneType st : KINDS) {
        all += Carried(st);
    }
    return all;
}

int GameView::FreeSpace() const {
    return backpack->GetFeeeSpace();
}

int GameView::Capacity() const {
    // Derived from the two counts, not read from the backpack as one number: 7 free and 5 carried
    // make 12.
    return FreeSpace() + Carried();
}

int GameView::Coins() const {
    return economy->Coins();
}

bool GameView::CarriesNeeded() const {
    for (StoneType st : KINDS) {
        // Both conditions must hold for the same kind. Carrying 4 JSP while the jewelers lack only
        // QRZ gives false.
        if (Carried(st) > 0 && jewelers->Remaining(st) > 0) {
            return true;
        }
    }
    return false;
}

bool GameView::Won() const {
    return jewelers->isJeweleryFinished();
}

bool GameView::Shown(const engine::SceneObject& panel) {
    return panel.activeInHierarchy();
}
