#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "engine/platform/FrameDriver.h"
#include "game/autopilot/SavedProgress.h"
#include "game/frame/Enums.h"

class BackpackManager;
class EconomyManager;
class ExpandManager;
class JewelersManager;
class MineStoneLootSpawner;
class PlayerLevelManager;
class PlayerStoneCollectingManager;
class Pool;
class SaveLoadManager;
class StoreFileWatch;
class UpgradeManager;

// Watches a run of the default world and fails it at the first frame that breaks one of the
// game's books, with the invariant and its numbers in the message:
//   - stones: every stone the rocks dropped is loose (on the ground or flying to the backpack)
//     or has arrived; every arrived stone is carried or has left the backpack; each carried stone
//     is shown on the miner's back; the free space is the capacity less what is carried;
//   - the pool: every copy made is idle (switched off) or handed out (switched on);
//   - coins: never below zero, and the coins at the start plus what was earned less what was
//     spent, as the economy's events announced them;
//   - saved progress: the saved-progress facade holds what the game holds at every frame's end;
//     the store file decodes whenever it changes, each version holds what the facade held at
//     that frame's end or the one before, and a value staged without being written reaches the
//     file within `stagedLimit` seconds of game time.
// At the start it checks that the game loaded what the store file holds, and writes one line,
// "invariants: loaded {...}" with the progress it loaded, to `report` when given. It only reads
// the world; it subscribes to the world's events from Begin until End.
class GameInvariants : public engine::FrameDriver {
public:
    static constexpr double STAGED_LIMIT = 600.0;

    explicit GameInvariants(std::ostream* report = nullptr, double stagedLimit = STAGED_LIMIT);
    ~GameInvariants() override;

    void Begin(engine::Runtime& runtime) override;
    bool BeforeStep(engine::Runtime& runtime) override;
    void AfterStep(engine::Runtime& runtime) override;
    void End(engine::Runtime& runtime) override;

private:
    static constexpr std::size_t KINDS = 3;

    void Find(engine::Runtime& runtime);
    void Subscribe();
    void Unsubscribe();
    void TakeStartingBooks();
    void CheckPool() const;
    void CheckStones() const;
    void CheckCoins() const;
    void CheckProgress(double gameTime);
    SavedProgress GameProgress() const;
    int Dropped(std::size_t kind) const;
    int Loose(std::size_t kind) const;
    int Shown(std::size_t kind) const;

    void Economy_OnCoinSource(int value) { earned_ += value; }
    void Economy_OnCoinSink(int value) { spent_ += value; }
    void Backpack_OnStoneAdded(StoneType st) { ++arrived_[static_cast<std::size_t>(st)]; }
    void Backpack_OnStoneRemoved(StoneType st) { ++left_[static_cast<std::size_t>(st)]; }

    std::ostream* report_;
    double stagedLimit_;

    Pool* pool_ = nullptr;
    BackpackManager* backpack_ = nullptr;
    PlayerStoneCollectingManager* magnet_ = nullptr;
    EconomyManager* economy_ = nullptr;
    UpgradeManager* upgrades_ = nullptr;
    JewelersManager* jewelers_ = nullptr;
    PlayerLevelManager* level_ = nullptr;
    SaveLoadManager* facade_ = nullptr;
    std::array<ExpandManager*, 2> gates_{};
    std::array<std::vector<MineStoneLootSpawner*>, KINDS> spawners_;
    std::unique_ptr<StoreFileWatch> storeFile_;
    bool subscribed_ = false;

    // The books at the start, and what the events have announced since.
    std::int64_t coinsAtStart_ = 0;
    std::int64_t earned_ = 0;
    std::int64_t spent_ = 0;
    std::array<int, KINDS> droppedAtStart_{};
    std::array<int, KINDS> looseAtStart_{};
    std::array<int, KINDS> carriedAtStart_{};
    std::array<int, KINDS> arrived_{};
    std::array<int, KINDS> left_{};
    // The facade at the end of this frame and the one before, the file's last version, and
    // since when (game time) the file has differed from the facade.
    SavedProgress facadeNow_;
    SavedProgress facadeBefore_;
    SavedProgress file_;
    double differsSince_ = -1.0;
};
