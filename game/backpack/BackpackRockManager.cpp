/*
 * Shows the carried stones as pooled objects stacked in a grid under an anchor. A list per stone
 * kind holds the copies on show, and the backpack manager's events drive it: a finished load
 * rebuilds the lists, while an added or removed stone changes the end of one list. Each change is
 * followed by a fresh layout of the whole stack, which is what places and activates the copies.
 * The pool hands out the copies and gets them back, so the lists hold plain pointers.
 */
#include "game/backpack/BackpackRockManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/Pool.h"
#include "game/frame/state/BackpackDSSO.h"

namespace {

std::out_of_range StOutOfRange(const char* where, StoneType st) {
    return std::out_of_range(std::string(where) + ": st (" + std::to_string(static_cast<int>(st)) +
                             ") is out of range");
}

}  // namespace

void BackpackRockManager::Describe(engine::scene::FieldsOf<BackpackRockManager>& f) {
    using B = BackpackRockManager;
    f.Field("stonesParent", &B::stonesParent)
        .Field("startPos", &B::startPos)
        .Field("rGap", &B::rGap)
        .Field("uGap", &B::uGap)
        .Field("bGap", &B::bGap)
        .Field("rMax", &B::rMax)
        .Field("uMax", &B::uMax)
        .Receive("backpackManager", &B::backpackManager)
        .Receive("backpackDSSO", &B::backpackDSSO)
        .Receive("pool", &B::pool);
}

// Initialize and SortStones use the anchor without a check of their own, so its absence is
// reported here as a scene error.
void BackpackRockManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (stonesParent == nullptr) {
        check.Error("stonesParent", "expected the path of the anchor the stones hang under");
    }
}

void BackpackRockManager::OnEnable() {
    Subscribe();
}

void BackpackRockManager::OnDisable() {
    Unsubscribe();
}

// Must be in place before the backpack finishes loading, because the lists are sized and filled in
// answer to that event.
void BackpackRockManager::Subscribe() {
    using B = BackpackRockManager;
    backpackManager->OnInitializationFinish.Add<&B::BackpackManager_OnInitializationFinish>(this);
    backpackManager->OnStoneAddedToBackpack.Add<&B::BackpackManager_OnStoneAddedToBackpack>(this);
    backpackManager->OnStoneRemovedFromBackpack.Add<&B::BackpackManager_OnStoneRemovedFromBackpack>(
        this);
}

void BackpackRockManager::Unsubscribe() {
    using B = BackpackRockManager;
    backpackManager->OnInitializationFinish.Remove<&B::BackpackManager_OnInitializationFinish>(
        this);
    backpackManager->OnStoneAddedToBackpack.Remove<&B::BackpackManager_OnStoneAddedToBackpack>(
        this);
    backpackManager->OnStoneRemovedFromBackpack
        .Remove<&B::BackpackManager_OnStoneRemovedFromBackpack>(this);
}

void BackpackRockManager::BackpackManager_OnInitializationFinish() {
    Initialize();
    SortStones();
}

void BackpackRockManager::BackpackManager_OnStoneAddedToBackpack(StoneType st) {
    AddTo(ListOf(st), st);
    SortStones();
}

void BackpackRockManager::BackpackManager_OnStoneRemovedFromBackpack(StoneType st) {
    // Takes the last copy of that kind. With 2 JSP and 3 QRZ shown and JSP the earlier kind,
    // losing a JSP moves each QRZ one slot forward in the layout that follows.
    RemoveFrom(ListOf(st), st);
    SortStones();
}

std::vector<engine::SceneObject*>& BackpackRockManager::ListOf(StoneType st) {
    // A negative value turns into a huge index, so one comparison catches both ends. Until
    // Initialize has sized the container, every kind is out of range.
    const auto k = static_cast<std::size_t>(st);
    if (k >= activesContatiner.size()) {
        throw StOutOfRange("BackpackRockManager", st);
    }
    return activesContatiner[k];
}

void BackpackRockManager::Initialize() {
    // A second load shows the new counts only: what was shown goes back to the pool first.
    for (std::size_t k = 0; k < activesContatiner.size(); ++k) {
        while (!activesContatiner[k].empty()) {
            RemoveFrom(activesContatiner[k], static_cast<StoneType>(k));
        }
    }
    // The kinds must be numbered from 0 without gaps, since the numbers serve both as list indices
    // and as keys for at(), which throws on a missing one.
    const std::size_t kinds = backpackDSSO->Stones.size();
    counts.assign(kinds, 0);
    activesContatiner.resize(kinds);
    // Room for the largest backpack full of any one kind, and under the anchor for every copy
    // the pool can hand out (copies go back to the pool where they hang, and the pool hands out
    // the oldest first, so each comes to hang here in turn), so that play adds stones without
    // allocating, upgrades included.
    const int largest = std::max(backpackDSSO->Capacity, backpackManager->LargestCapacity());
    std::size_t copies = 0;
    for (std::size_t k = 0; k < kinds; ++k) {
        // Saved stones may outnumber the largest capacity, so the larger of the two counts.
        const std::size_t shown = static_cast<std::size_t>(
            std::max(largest, backpackDSSO->Stones.at(static_cast<StoneType>(k))));
        // With 30 to show and 40 copies made, this kind adds 40; with only 20 made it adds 30.
        copies +=
            std::max(shown, pool->MadeCount(StoneTypeToPoolObjectTag(static_cast<StoneType>(k))));
    }
    // Reserved before the first copy is hung, on top of the children the anchor already has.
    stonesParent->ReserveChildren(stonesParent->children().size() + copies);
    for (std::size_t k = 0; k < kinds; ++k) {
        const auto st = static_cast<StoneType>(k);
        counts[k] = backpackDSSO->Stones.at(st);
        // The 0 keeps a negative number from becoming an enormous size in the cast.
        activesContatiner[k].reserve(static_cast<std::size_t>(std::max({counts[k], largest, 0})));
        for (int i = 0; i < counts[k]; ++i) {
            AddTo(activesContatiner[k], st);
        }
    }
    SortStones();
}

// The copy is neither placed nor activated here; SortStones has to follow.
void BackpackRockManager::AddTo(std::vector<engine::SceneObject*>& list, StoneType st) {
    list.push_back(&pool->Get(StoneTypeToPoolObjectTag(st)));
}

// The list must not be empty, as back() and pop_back() need an element. The copy is returned
// before its pointer is dropped.
void BackpackRockManager::RemoveFrom(std::vector<engine::SceneObject*>& list, StoneType st) {
    pool->Return(StoneTypeToPoolObjectTag(st), *list.back());
    list.pop_back();
}

// Lays out every stone anew, kind after kind, so a removal leaves no hole in the stack.
void BackpackRockManager::SortStones() {
    ResetRUB();
    for (const std::vector<engine::SceneObject*>& list : activesContatiner) {
        for (engine::SceneObject* stone : list) {
            CalculateRUB();
            engine::Transform& t = stone->transform();
            t.SetParent(stonesParent, true);
            pos = {startPos.x + rGap * static_cast<float>(r),
                   startPos.y + uGap * static_cast<float>(u),
                   startPos.z + bGap * static_cast<float>(b)};
            // Local position and rotation are set after the parent, so they replace whatever the
            // change of parent left in them. Activation comes last, when the stone is in its slot.
            t.SetLocalPosition(pos);
            // glm takes w first, so this is the identity: no turn relative to the anchor.
            t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            stone->SetActive(true);
        }
    }
}

void BackpackRockManager::ResetRUB() {
    // One before the first slot, because CalculateRUB steps forward before each stone is placed.
    r = -1;
    u = 0;
    b = 0;
}

// Counts like an odometer with inclusive limits: r runs along x, then u steps along y, then b
// along z. With rMax 2 and uMax 1 a layer holds 3 * 2 = 6 stones, so the seventh lands at r 0, u
// 0, b 1. b has no limit, so the stack grows in z as far as needed.
void BackpackRockManager::CalculateRUB() {
    r += 1;
    if (r > rMax) {
        r = 0;
        u += 1;
        if (u > uMax) {
            u = 0;
            b += 1;
        }
    }
}

PoolObjectTag BackpackRockManager::StoneTypeToPoolObjectTag(StoneType st) {
    switch (st) {
        case StoneType::JSP:
            return PoolObjectTag::BackpackStone_JSP;
        case StoneType::QRZ:
            return PoolObjectTag::BackpackStone_QRZ;
        case StoneType::LAP:
            return PoolObjectTag::BackpackStone_LAP;
    }
    // Reached by a value outside the three kinds, for instance one cast from a list index.
    throw StOutOfRange("StoneTypeToPoolObjectTag", st);
}

// Counts the copies in the lists rather than the stored stone counts, so a report can show whether
// the back agrees with the backpack.
void BackpackRockManager::ReportState(nlohmann::json& state) const {
    std::size_t shown = 0;
    for (const std::vector<engine::SceneObject*>& list : activesContatiner) {
        shown += list.size();
    }
    state["backpack"]["shownOnBack"] = shown;
}
