#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/physics/Bounds.h"
#include "game/frame/Enums.h"

namespace engine {
class Runtime;
class SceneObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

class AdManager_Fake;
class BackpackManager;
class BridgesManager;
class EconomyManager;
class ExpandManager;
class JewelersManager;
class MineHitColliderManager;
class MineManager;
class PickaxeShapeManager;
class PlayerCollisionMediator;
class PlayerLevelManager;
class UpgradeManager;

// What a player sees of the default world, found once in a started scene by type, tag and the
// table of panels: the miner, its backpack and coins, the rocks, the places to go, the panels and
// the buttons to press. Read-only:
// nothing here changes the game. Throws std::runtime_error naming what a scene lacks.
struct GameView {
    struct Rock {
        MineManager* mine = nullptr;
        MineHitColliderManager* lock = nullptr;
        StoneType kind = StoneType::JSP;
        glm::vec3 position{0.0f};
        bool Empty() const;
        bool Locked() const;
    };
    struct Gate {
        ExpandManager* gate = nullptr;
        std::string name;
        engine::Bounds payArea;
    };
    struct Pickup {
        engine::SceneObject* object = nullptr;
        LootType kind = LootType::longAxe;
    };
    // A power-up's offer: its panel and the button that starts its advert.
    struct Offer {
        engine::SceneObject* panel = nullptr;
        engine::ui::Button* watch = nullptr;
    };

    static constexpr std::array<StoneType, 3> KINDS{StoneType::JSP, StoneType::QRZ, StoneType::LAP};
    static constexpr std::array<UpgradeType, 2> UPGRADES{UpgradeType::BackpackSpace,
                                                         UpgradeType::MagnetRadius};
    static constexpr std::array<LootType, 2> POWERUPS{LootType::goldAxe, LootType::longAxe};

    explicit GameView(engine::Runtime& runtime);

    engine::Runtime& runtime;
    engine::Transform* miner = nullptr;
    engine::SceneObject* minerObject = nullptr;
    BackpackManager* backpack = nullptr;
    EconomyManager* economy = nullptr;
    UpgradeManager* upgrades = nullptr;
    PlayerLevelManager* level = nullptr;
    JewelersManager* jewelers = nullptr;
    BridgesManager* bridges = nullptr;
    PickaxeShapeManager* pickaxe = nullptr;
    AdManager_Fake* advert = nullptr;
    PlayerCollisionMediator* mines = nullptr;
    std::vector<Rock> rocks;
    std::vector<Gate> gates;
    std::vector<Pickup> pickups;
    std::vector<engine::Bounds> jewelerAreas;
    engine::Bounds exchange;
    engine::Bounds shop;
    // The panels it answers, as the scene's table of panels lists them by type, and on each the
    // button bound to the handler it needs.
    engine::SceneObject* shopPanel = nullptr;
    engine::ui::Button* shopClose = nullptr;
    engine::SceneObject* winPanel = nullptr;
    engine::ui::Button* winClose = nullptr;
    // The long axe's, then the gold axe's.
    std::array<Offer, 2> offers;

    glm::vec3 MinerAt() const;
    int Carried() const;
    int Carried(StoneType st) const;
    int FreeSpace() const;
    int Capacity() const;
    int Coins() const;
    // Stones carried that a jeweler still needs.
    bool CarriesNeeded() const;
    bool Won() const;

    // A panel is on screen.
    static bool Shown(const engine::SceneObject& panel);
};
