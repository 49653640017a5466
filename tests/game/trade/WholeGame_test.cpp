#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/frame/markers/UpgradeTypeComponent.h"
#include "game/mining/MineHitColliderManager.h"
#include "game/mining/MineManager.h"
#include "game/player/PlayerCollisionMediator.h"
#include "game/powerups/AdManager_Fake.h"
#include "game/trade/BridgesManager.h"
#include "game/trade/ExpandManager.h"
#include "game/trade/JewelersManager.h"
#include "game/ui/UIUpgradeManager.h"
#include "tests/game/powerups/PowerupWorld.h"
#include "tests/game/trade/StickPlayer.h"

namespace {

constexpr std::array<StoneType, 3> KINDS{StoneType::JSP, StoneType::QRZ, StoneType::LAP};

// Which island a point of the default world lies on: 0 at the start, 1 east of it, 2 north of 1.
int IslandOf(const glm::vec3& p) {
    return p.x < 16.0f ? 0 : (p.z < 11.0f ? 1 : 2);
}

// A player who knows the default world: mines what the jewelers still need, delivers it, sells
// the rest when the backpack is full, buys upgrades at the shop and pays the gates down when the
// coins allow, walking between islands over the bridges. Everything through the stick and the
// shop's buttons.
struct Player : trade_testing::StickPlayer {
    JewelersManager& jewelers = world.Get<JewelersManager>("Jewelers");
    BridgesManager& bridges = world.Get<BridgesManager>("Bridges");
    std::array<ExpandManager*, 2> gates{&world.Get<ExpandManager>("Gate 0-1"),
                                        &world.Get<ExpandManager>("Gate 1-2")};
    PlayerCollisionMediator& mines = world.Get<PlayerCollisionMediator>("Miner");
    AdManager_Fake& ad = world.Get<AdManager_Fake>("Advert");
    std::vector<std::string> log;

    double Minutes() { return world.world().time().time() / 60.0; }
    void Note(const std::string& what) {
        char line[160];
        std::snprintf(line, sizeof line, "%6.2f min  %s (coins %d)", Minutes(), what.c_str(),
                      economy.Coins());
        log.emplace_back(line);
    }
    std::string Log() const {
        std::string all;
        for (const std::string& line : log) {
            all += line + "\n";
        }
        return all;
    }
    int Carried(StoneType st) const { return backpack.GetStoneCount(st); }
    int FreeSpace() const { return Backpack()["freeSpace"].get<int>(); }

    // Walks there over the bridges in between.
    template <class There>
    bool Go(const glm::vec3& target, There arrived) {
        // Out from the jeweler stalls' fronts round their north end, not through their tables.
        const glm::vec3 m = miner.position();
        if (m.x < -2.8f && m.z > -6.6f && m.z < -2.8f && target.x > -1.5f &&
            !(WalkTo({-3.6f, 0, -2.2f}, 0.5f) && WalkTo({-0.8f, 0, -2.2f}, 0.5f))) {
            return false;
        }
        int here = IslandOf(miner.position());
        const int island = IslandOf(target);
        while (here != island) {
            const int next = here + (island > here ? 1 : -1);
            const bool ok = next + here == 1
                                ? WalkTo({here == 0 ? 6.0f : 17.5f, 0, 0}, 0.6f) &&
                                      WalkTo({here == 0 ? 17.5f : 6.0f, 0, 0}, 0.6f)
                                : WalkTo({24.0f, 0, here == 1 ? 4.0f : 14.5f}, 0.6f) &&
                                      WalkTo({24.0f, 0, here == 1 ? 14.5f : 4.0f}, 0.6f);
            if (!ok) {
                return false;
            }
            here = next;
        }
        return WalkTo(target, arrived);
    }
    bool Go(const glm::vec3& target, float reach) {
        return Go(target, [&] {
            const glm::vec3 p = miner.position();
            return glm::length(glm::vec2(target.x - p.x, target.z - p.z)) < reach;
        });
    }
    bool Go(const char* path, float reach) {
        return Go(world.Object(path).transform().position(), reach);
    }

    // The rock to mine next: of the kind needed most on the islands open, else any, neither
    // empty nor locked.
    MineManager* NextRock() {
        MineManager* best = nullptr;
        int bestNeed = std::numeric_limits<int>::min();
        for (MineManager* rock : world.world().scene().Active<MineManager>()) {
            nlohmann::json state;
            rock->ReportState(state);
            rock->gameObject().GetComponent<MineHitColliderManager>()->ReportState(state);
            const nlohmann::json& r = state["rocks"].back();
            if (r["empty"].get<bool>() || r["locked"].get<bool>() ||
                IslandOf(rock->transform().position()) > bridges.OpenedBridges()) {
                continue;
            }
            const std::string kind = r["kind"];
            int need = 0;
            for (StoneType st : KINDS) {
                if (kind == engine::EnumName(st)) {
                    need = jewelers.Remaining(st) - Carried(st);
                }
            }
            if (need > bestNeed) {
                best = rock;
                bestNeed = need;
            }
        }
        return best;
    }
    bool Empty(MineManager& rock) {
        nlohmann::json state;
        rock.ReportState(state);
        return state["rocks"].back()["empty"].get<bool>();
    }
    bool CarriesNeeded() const {
        return std::any_of(KINDS.begin(), KINDS.end(), [&](StoneType st) {
            return Carried(st) > 0 && jewelers.Remaining(st) > 0;
        });
    }
    bool Deliver() {
        // The stalls face west, their tables and boards on the east side: round them by the
        // north to stand between their fronts, inside both areas.
        const glm::vec3 front = 0.5f * (world.Object("Jeweler 1").transform().position() +
                                        world.Object("Jeweler 2").transform().position()) +
                                glm::vec3(-0.6f, 0, 0);
        if (miner.position().x > front.x && !Go(front + glm::vec3(-0.4f, 0, 2.4f), 0.4f)) {
            return false;
        }
        if (!Go(front, 0.3f)) {
            return false;
        }
        Until(60.0, [&] { return !CarriesNeeded() || jewelers.isJeweleryFinished(); });
        Until(1.0, [] { return false; });
        Note("delivered");
        return true;
    }
    bool Sell() {
        if (!Go("Exchange", 0.5f)) {
            return false;
        }
        Until(60.0, [&] { return FreeSpace() == Backpack()["capacity"].get<int>(); });
        Note("sold");
        return true;
    }
    // Buys every step the coins cover, keeping what the next gate needs.
    bool Shop(int keep) {
        auto affordable = [&](UpgradeType ut) {
            return !upgrades.IsUpgradeMax(ut) && economy.Coins() - upgrades.GetCost(ut) >= keep;
        };
        if (!affordable(UpgradeType::BackpackSpace) && !affordable(UpgradeType::MagnetRadius)) {
            return true;
        }
        if (!Go("Shop", 0.6f)) {
            return false;
        }
        auto& shop = world.Get<UIUpgradeManager>("Shop UI");
        for (const char* button : {"Shop UI/Panel/Backpack/Buy", "Shop UI/Panel/Magnet/Buy"}) {
            auto* kind = world.Object(button).GetComponent<UpgradeTypeComponent>();
            while (affordable(kind->UpgradeType)) {
                shop.ClickOnUpgradeButton(kind);
                Note(std::string("bought ") + std::string(engine::EnumName(kind->UpgradeType)));
            }
        }
        shop.ClickOnCloseButton();
        return true;
    }
    // Answers an open offer by watching its advert, as a player keen on power-ups does.
    void WatchOffers() {
        for (LootType lt : {LootType::longAxe, LootType::goldAxe}) {
            if (world.Object(powerup_testing::Offer(lt)).activeInHierarchy() && !ad.IsPlaying()) {
                world.Get<engine::ui::Button>(powerup_testing::OfferButton(lt, "Watch")).Click();
                Until(30.0, [&] { return !ad.IsPlaying(); });
                Note("watched " + powerup_testing::Offer(lt));
            }
        }
    }
    // Walks onto a pickup that is out on an open island, if there is one.
    bool TakePickup() {
        for (LootType lt : {LootType::goldAxe, LootType::longAxe}) {
            engine::SceneObject& pickup = world.Object(powerup_testing::Pickup(lt));
            const glm::vec3 at = pickup.transform().position();
            if (pickup.activeSelf() && IslandOf(at) <= bridges.OpenedBridges()) {
                Go(at, [&] {
                    return !pickup.activeSelf() ||
                           world.Object(powerup_testing::Offer(lt)).activeInHierarchy();
                });
                WatchOffers();
                return true;
            }
        }
        return false;
    }
    bool PayGate(int g) {
        const char* area = g == 0 ? "Gate 0-1/Pay Area" : "Gate 1-2/Pay Area";
        if (!Go(area, 0.4f)) {
            return false;
        }
        Until(60.0, [&] { return gates[g]->IsRemainingCostZero() || economy.Coins() == 0; });
        Note(gates[g]->IsRemainingCostZero() ? "gate open" : "gate part paid");
        return true;
    }
};

// From a fresh start to the win panel, played as a player who knows the way would: the game can
// be won, every gate opens on the way, and the time it takes is printed for whoever tunes it and
// held within the band the world is tuned for.
TEST(WholeGame, AFreshStartIsWonThroughBothGates) {
    Player p;
    int trips = 0;
    while (!p.jewelers.isJeweleryFinished() && p.Minutes() < 60.0) {
        ASSERT_LT(++trips, 400) << "no progress; the run so far:\n" << p.Log();
        const int nextGate = p.bridges.OpenedBridges();
        const int gatePrice = nextGate < 2 ? p.gates[nextGate]->GetRemainingCost() : 0;
        if (p.FreeSpace() == 0 || (p.CarriesNeeded() && p.NextRock() == nullptr)) {
            if (p.CarriesNeeded()) {
                ASSERT_TRUE(p.Deliver()) << p.log.back();
            }
            if (p.FreeSpace() < p.Backpack()["capacity"].get<int>()) {
                ASSERT_TRUE(p.Sell());
            }
            ASSERT_TRUE(p.Shop(nextGate < 2 ? gatePrice : 0));
            if (nextGate < 2 && p.economy.Coins() >= gatePrice) {
                ASSERT_TRUE(p.PayGate(nextGate));
            }
            continue;
        }
        p.WatchOffers();
        if (p.TakePickup()) {
            continue;
        }
        MineManager* rock = p.NextRock();
        if (rock == nullptr) {
            p.Until(1.0, [] { return false; });
            continue;
        }
        // Up to the rock until the pickaxe reaches its hit area.
        ASSERT_TRUE(p.Go(rock->transform().position(), [&] { return p.mines.enteredMines() > 0; }))
            << rock->gameObject().Path();
        // And on against it for a moment, as a thumb does, so the swing lands.
        p.Until(0.4, [&] {
            const glm::vec3 to = rock->transform().position() - p.miner.position();
            p.world.input().SetStick(glm::normalize(glm::vec2(to.x, to.z)));
            return false;
        });
        p.world.input().SetStick({0.0f, 0.0f});
        p.Until(30.0, [&] { return p.FreeSpace() == 0 || p.Empty(*rock); });
        p.Until(1.5, [] { return false; });  // the last stones fly in
    }
    p.Note("won");
    for (const std::string& line : p.log) {
        std::printf("%s\n", line.c_str());
    }
    EXPECT_TRUE(p.jewelers.isJeweleryFinished());
    EXPECT_EQ(p.bridges.OpenedBridges(), 2);
    // The pace the world is tuned for: a player who knows the way wins in about a quarter of an
    // hour of play, power-ups taken as they come.
    EXPECT_GE(p.Minutes(), 12.0);
    EXPECT_LE(p.Minutes(), 20.0);
}

}  // namespace
