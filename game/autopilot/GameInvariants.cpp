/*
 * Keeps a second set of books beside the running game and throws at the first mismatch with the
 * world's own numbers. Begin finds the scene's components, subscribes to their events, records the
 * starting counts, compares the loaded progress with the store file and runs the checks once.
 * After that the event handlers keep tallies, and AfterStep compares start plus tallies with the
 * current counts. CheckProgress also carries facade readings from one frame to the next, so it has
 * to run once per step. Begin does not reset the tallies, so one instance serves one run.
 */
#include "game/autopilot/GameInvariants.h"

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Runtime.h"
#include "game/autopilot/StoreFileWatch.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/PlayerStoneCollectingManager.h"
#include "game/backpack/Pool.h"
#include "game/frame/tuning/StoneDSSO.h"
#include "game/mining/MineStoneLootSpawner.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/persistence/SavedKeys.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExpandManager.h"
#include "game/trade/JewelersManager.h"

namespace {

// The three tables run in parallel, indexed by kind. The event handlers index their tallies by the
// numeric value of StoneType, so the entry at k must be the stone type whose value is k.
constexpr StoneType KIND_OF[] = {StoneType::JSP, StoneType::QRZ, StoneType::LAP};
constexpr PoolObjectTag LOOSE_TAG[] = {PoolObjectTag::StoneLoot_JSP, PoolObjectTag::StoneLoot_QRZ,
                                       PoolObjectTag::StoneLoot_LAP};
constexpr PoolObjectTag SHOWN_TAG[] = {PoolObjectTag::BackpackStone_JSP,
                                       PoolObjectTag::BackpackStone_QRZ,
                                       PoolObjectTag::BackpackStone_LAP};

// Broken books are reported through here; a scene that lacks a needed component gets a differently
// worded error from Single or Find.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("invariant broken: " + what);
}

std::string Name(StoneType st) {
    return std::string(engine::EnumName(st));
}

// The single component of type T in the scene, inactive objects included.
template <class T>
T& Single(engine::World& world, const char* what) {
    // The first match in the scene's order is kept.
    T* found = nullptr;
    world.scene().ForEachObject([&found](engine::SceneObject& object) {
        if (found == nullptr) {
            found = object.GetComponent<T>();
        }
    });
    if (found == nullptr) {
        throw std::runtime_error(std::string("invariants: the scene has no ") + what);
    }
    return *found;
}

}  // namespace

GameInvariants::GameInvariants(std::ostream* report, double stagedLimit)
    : report_(report), stagedLimit_(stagedLimit) {}

// Defined here, where StoreFileWatch is a complete type: the header only declares it, and
// destroying the unique_ptr needs its definition.
GameInvariants::~GameInvariants() = default;

// Fills the pointers that the other methods use without testing them, so it has to come first in
// Begin. They point at components of the scene, which must outlive their use here.
void GameInvariants::Find(engine::Runtime& runtime) {
    engine::World& world = runtime.world();
    pool_ = &Single<Pool>(world, "pool");
    backpack_ = &Single<BackpackManager>(world, "backpack");
    magnet_ = &Single<PlayerStoneCollectingManager>(world, "magnet");
    economy_ = &Single<EconomyManager>(world, "economy");
    upgrades_ = &Single<UpgradeManager>(world, "upgrade ladders");
    jewelers_ = &Single<JewelersManager>(world, "jewelers");
    level_ = &Single<PlayerLevelManager>(world, "player level");
    facade_ = &Single<SaveLoadManager>(world, "saved-progress facade");
    world.scene().ForEachObject([this](engine::SceneObject& object) {
        for (ExpandManager* gate : object.GetComponents<ExpandManager>()) {
            // The gate's type is the index, so its value must be 0 or 1 to fit the array.
            gates_[static_cast<std::size_t>(gate->Type())] = gate;
        }
        for (MineStoneLootSpawner* rock : object.GetComponents<MineStoneLootSpawner>()) {
            // A kind may have several rocks, so each kind keeps a list that Dropped adds up.
            spawners_[static_cast<std::size_t>(rock->stoneSO()->stoneType)].push_back(rock);
        }
    });
    // GameProgress calls both gates without a null test, so a missing one has to stop the run
    // here.
    for (ExpandType type : {ExpandType::e0_1, ExpandType::e1_2}) {
        if (gates_[static_cast<std::size_t>(type)] == nullptr) {
            throw std::runtime_error("invariants: the scene has no gate " +
                                     std::string(engine::EnumName(type)));
        }
    }
}

// Called just before the starting counts are read, so that the tallies cover what happens from
// that point on.
void GameInvariants::Subscribe() {
    using G = GameInvariants;
    economy_->OnCoinSource.Add<&G::Economy_OnCoinSource>(this);
    economy_->OnCoinSink.Add<&G::Economy_OnCoinSink>(this);
    backpack_->OnStoneAddedToBackpack.Add<&G::Backpack_OnStoneAdded>(this);
    backpack_->OnStoneRemovedFromBackpack.Add<&G::Backpack_OnStoneRemoved>(this);
    subscribed_ = true;
}

void GameInvariants::Unsubscribe() {
    using G = GameInvariants;
    economy_->OnCoinSource.Remove<&G::Economy_OnCoinSource>(this);
    economy_->OnCoinSink.Remove<&G::Economy_OnCoinSink>(this);
    backpack_->OnStoneAddedToBackpack.Remove<&G::Backpack_OnStoneAdded>(this);
    backpack_->OnStoneRemovedFromBackpack.Remove<&G::Backpack_OnStoneRemoved>(this);
    subscribed_ = false;
}

// The world may begin with stones and coins from a loaded save, so the checks compare changes
// against these counts and not against zero.
void GameInvariants::TakeStartingBooks() {
    coinsAtStart_ = economy_->Coins();
    for (std::size_t k = 0; k < KINDS; ++k) {
        droppedAtStart_[k] = Dropped(k);
        looseAtStart_[k] = Loose(k);
        carriedAtStart_[k] = backpack_->GetStoneCount(KIND_OF[k]);
    }
}

void GameInvariants::Begin(engine::Runtime& runtime) {
    Find(runtime);
    Subscribe();
    TakeStartingBooks();
    storeFile_ = std::make_unique<StoreFileWatch>(PreferenceStore::Instance().FilePath().string());
    // The answer is ignored because the file is decoded just below in either case.
    storeFile_->Changed();
    std::string why;
    const auto content = storeFile_->Decode(why);
    if (!content) {
        Fail("at the start, the store file " + storeFile_->path() + " " + why);
    }
    file_ = SavedProgress::FromFile(*content, *facade_);
    const SavedProgress loaded = GameProgress();
    // FirstDifference gives the index of the first key that differs, or KEYS.size() when all
    // agree; the later uses rely on the same convention.
    if (const std::size_t i = loaded.FirstDifference(file_); i < SavedProgress::KEYS.size()) {
        Fail("at the start, the game loaded " + std::string(SavedProgress::KEYS[i]) + " = " +
             std::to_string(loaded.values[i]) + " but the store file holds " +
             std::to_string(file_.values[i]));
    }
    if (report_ != nullptr) {
        *report_ << "invariants: loaded " << loaded.Json() << '\n' << std::flush;
    }
    // CheckProgress begins by moving facadeNow_ into facadeBefore_, so it needs a real reading
    // here before its first call.
    facadeNow_ = SavedProgress::FromFacade(*facade_);
    facadeBefore_ = facadeNow_;
    CheckPool();
    CheckStones();
    CheckCoins();
    CheckProgress(runtime.world().time().time());
}

// The books are compared on the result of a step, so there is nothing to do before it.
bool GameInvariants::BeforeStep(engine::Runtime&) {
    return true;
}

// A failing check throws, so the ones after it do not run in that frame. CheckProgress is the only
// one of the four that changes this object's members.
void GameInvariants::AfterStep(engine::Runtime& runtime) {
    CheckPool();
    CheckStones();
    CheckCoins();
    CheckProgress(runtime.world().time().time());
}

void GameInvariants::End(engine::Runtime&) {
    // If Begin threw inside Find, nothing was subscribed and some pointers may still be null; the
    // flag keeps End from using them.
    if (subscribed_) {
        Unsubscribe();
    }
}

int GameInvariants::Dropped(std::size_t kind) const {
    int dropped = 0;
    for (const MineStoneLootSpawner* rock : spawners_[kind]) {
        dropped += rock->spawnedCount();
    }
    return dropped;
}

// Copies made less copies waiting in the pool's queue are those handed out: 20 made and 15 queued
// means 5 loose.
int GameInvariants::Loose(std::size_t kind) const {
    const PoolObjectTag tag = LOOSE_TAG[kind];
    return static_cast<int>(pool_->MadeCount(tag) - pool_->QueuedCount(tag));
}

// Counted like Loose, but from the tags of the stones displayed on the back.
int GameInvariants::Shown(std::size_t kind) const {
    const PoolObjectTag tag = SHOWN_TAG[kind];
    return static_cast<int>(pool_->MadeCount(tag) - pool_->QueuedCount(tag));
}

void GameInvariants::CheckPool() const {
    // Covers each pool tag, not only the stones that CheckStones looks at.
    for (std::size_t t = 0; t < engine::EnumCount<PoolObjectTag>(); ++t) {
        const auto tag = static_cast<PoolObjectTag>(t);
        const std::size_t made = pool_->MadeCount(tag);
        const std::size_t idle = pool_->QueuedCount(tag);
        const std::size_t on = pool_->SwitchedOnCount(tag);
        // The first test guards the subtraction, which is unsigned and would wrap if more copies
        // were idle than made. With 10 made and 7 idle, exactly 3 must be switched on.
        if (idle > made || made - idle != on) {
            Fail("pool: " + std::string(engine::EnumName(tag)) + ": " + std::to_string(made) +
                 " copies made, " + std::to_string(idle) + " idle, " + std::to_string(on) +
                 " switched on (made = idle + switched on)");
        }
    }
}

void GameInvariants::CheckStones() const {
    int carriedAll = 0;
    int looseAll = 0;
    for (std::size_t k = 0; k < KINDS; ++k) {
        const std::string kind = Name(KIND_OF[k]);
        const int dropped = Dropped(k) - droppedAtStart_[k];
        const int loose = Loose(k);
        // A flying stone stays loose until the backpack announces it. With 4 loose at the start,
        // 10 dropped and 6 arrived, 8 must be loose now.
        if (loose != looseAtStart_[k] + dropped - arrived_[k]) {
            Fail("stones: " + kind + ": " + std::to_string(loose) +
                 " loose (on the ground or flying), but " + std::to_string(looseAtStart_[k]) +
                 " at the start + " + std::to_string(dropped) + " dropped by the rocks - " +
                 std::to_string(arrived_[k]) + " arrived in the backpack");
        }
        const int carried = backpack_->GetStoneCount(KIND_OF[k]);
        // The same 6 arrivals are added on this side: 3 carried at the start and 5 taken out leave
        // 4. Because both equations share arrived_, a stone that vanishes on the way breaks the
        // first one.
        if (carried < 0 || carried != carriedAtStart_[k] + arrived_[k] - left_[k]) {
            Fail("stones: " + kind + ": " + std::to_string(carried) + " carried, but " +
                 std::to_string(carriedAtStart_[k]) + " at the start + " +
                 std::to_string(arrived_[k]) + " arrived - " + std::to_string(left_[k]) +
                 " taken out");
        }
        if (const int shown = Shown(k); shown != carried) {
            Fail("stones: " + kind + ": " + std::to_string(carried) + " carried, but " +
                 std::to_string(shown) + " shown on the miner's back");
        }
        carriedAll += carried;
        looseAll += loose;
    }
    // The magnet's count is not split by kind, so it is held against the sum over all kinds. It is
    // only an upper bound, since the remaining loose stones lie on the ground.
    const int flying = magnet_->runningMoves();
    if (flying < 0 || flying > looseAll) {
        Fail("stones: " + std::to_string(flying) + " flying to the backpack, but " +
             std::to_string(looseAll) + " loose");
    }
    // All kinds share one capacity: with room for 20 and 25 carried, the free space must read -5.
    const int capacity = backpack_->Capacity();
    const int free = backpack_->GetFeeeSpace();
    // An over-full backpack (a bigger load saved than the room it has) is the game's own: its
    // free space goes below zero.
    if (free != capacity - carriedAll) {
        Fail("backpack: free space " + std::to_string(free) + ", but capacity " +
             std::to_string(capacity) + " - " + std::to_string(carriedAll) + " carried");
    }
}

void GameInvariants::CheckCoins() const {
    const std::int64_t coins = economy_->Coins();
    // Starting with 100, earning 250 and spending 80 must leave 270. A change of the balance that
    // no event announced fails here, even if the balance itself looks plausible.
    if (coins < 0 || coins != coinsAtStart_ + earned_ - spent_) {
        Fail("coins: " + std::to_string(coins) + ", but " + std::to_string(coinsAtStart_) +
             " at the start + " + std::to_string(earned_) + " earned - " + std::to_string(spent_) +
             " spent");
    }
}

// Reads the live managers and not the facade, so that the result can be compared with the facade
// and, at the start, with the store file.
SavedProgress GameInvariants::GameProgress() const {
    // What the game holds of each saved key, by the key's row or, for one of its own, by name.
    const auto held = [this](const SavedKey& entry) -> std::int32_t {
        // What this number means depends on the row: a stone type for stones and jeweler needs, a
        // gate's index for gate remainders.
        const auto member = static_cast<std::size_t>(entry.member);
        switch (entry.row) {
            case SavedRow::Stones:
                return backpack_->GetStoneCount(static_cast<StoneType>(entry.member));
            case SavedRow::JewelerNeed:
                return jewelers_->Remaining(static_cast<StoneType>(entry.member));
            case SavedRow::GateRemainder:
                // at() throws if the index is beyond the gates held, where plain indexing would
                // read past the array.
                return gates_.at(member)->GetRemainingCost();
            case SavedRow::None:
                break;
        }
        using namespace SavedKeys;
        if (entry.key == COIN) {
            return economy_->Coins();
        }
        if (entry.key == BACKPACK_UPGRADE_LEVEL) {
            return upgrades_->GetLastUnlockedsOf(UpgradeType::BackpackSpace);
        }
        if (entry.key == MAGNET_UPGRADE_LEVEL) {
            return upgrades_->GetLastUnlockedsOf(UpgradeType::MagnetRadius);
        }
        if (entry.key == PLAYER_LVL) {
            return level_->Level();
        }
        if (entry.key == PLAYER_XP) {
            return level_->XP();
        }
        // A key added to SavedProgress::KEYS without a source above ends up here on the first
        // call, in Begin, so it cannot go unchecked.
        throw std::logic_error("the invariants know no game value of the saved key " +
                               std::string(entry.key));
    };
    SavedProgress progress;
    for (std::size_t i = 0; i < SavedProgress::KEYS.size(); ++i) {
        progress.values[i] = held(SavedKeys::Of(SavedProgress::KEYS[i]));
    }
    return progress;
}

void GameInvariants::CheckProgress(double gameTime) {
    // The old reading has to be moved aside before the new one replaces it; the file check below
    // accepts either.
    facadeBefore_ = facadeNow_;
    facadeNow_ = SavedProgress::FromFacade(*facade_);
    const SavedProgress game = GameProgress();
    if (const std::size_t i = game.FirstDifference(facadeNow_); i < SavedProgress::KEYS.size()) {
        Fail("saved progress: the game holds " + std::string(SavedProgress::KEYS[i]) + " = " +
             std::to_string(game.values[i]) + " but its saved-progress facade " +
             std::to_string(facadeNow_.values[i]) + " (a change neither saved nor staged)");
    }
    // The file as of the frame's last save: the store's writer may still be writing it.
    if (PreferenceStore* store = PreferenceStore::Taken()) {
        store->Flush();
    }
    // Asked only after the flush, so that a save made in this frame is compared with this frame's
    // readings. Seen some frames later, a correct file could match neither reading.
    if (storeFile_->Changed()) {
        std::string why;
        const auto content = storeFile_->Decode(why);
        if (!content) {
            Fail("store file " + storeFile_->path() + " " + why);
        }
        file_ = SavedProgress::FromFile(*content, *facade_);
        for (std::size_t i = 0; i < SavedProgress::KEYS.size(); ++i) {
            const std::int32_t saved = file_.values[i];
            // Each key is judged on its own: if the game held 50 coins last frame and 70 now, the
            // file may say 50 or 70 but not 60.
            if (saved != facadeNow_.values[i] && saved != facadeBefore_.values[i]) {
                Fail("store file: " + std::string(SavedProgress::KEYS[i]) + " = " +
                     std::to_string(saved) + ", but the game held " +
                     std::to_string(facadeBefore_.values[i]) + " and then " +
                     std::to_string(facadeNow_.values[i]));
            }
        }
    }
    // Runs even when the file did not change, because the facade may have moved away from it.
    const std::size_t i = file_.FirstDifference(facadeNow_);
    if (i == SavedProgress::KEYS.size()) {
        // A negative value means the file and the facade agree; full agreement restarts the wait.
        differsSince_ = -1.0;
    } else if (differsSince_ < 0.0) {
        // One clock covers all keys, so it keeps running if a second key starts to differ before
        // the first is written. With a limit of 600 and a difference first seen at 100 s, 700 s
        // still passes and anything later fails. The message names the first key that differs at
        // that moment.
        differsSince_ = gameTime;
    } else if (gameTime - differsSince_ > stagedLimit_) {
        Fail("store file: " + std::string(SavedProgress::KEYS[i]) + " = " +
             std::to_string(file_.values[i]) + " for " + std::to_string(gameTime - differsSince_) +
             " s while the game holds " + std::to_string(facadeNow_.values[i]) +
             " (a staged change never written)");
    }
}
