#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

class BackpackManager;
class BridgesDSSO;
class EconomyManager;
class PreferenceStore;

// The figures of the whole game so far, kept across runs: the seconds played (game time, so a
// frozen world does not count), the stones mined (each stone taken into the backpack) and the
// coins earned (what sales bring in; spending takes nothing off). Each is staged in the store
// under its key as it changes (the seconds once a whole second has passed) without a write of its
// own: the next save, which every stone, sale and payment makes, carries it. A store without the
// keys counts from 0. The gates opened are read from the gates' state.
class GameFigures : public engine::Component {
public:
    // Whole seconds of game time played in every run together.
    std::int32_t SecondsPlayed() const { return seconds_; }
    std::int32_t StonesMined() const { return stones_; }
    std::int32_t CoinsEarned() const { return coins_; }
    // The gates open now, paid in this run or before.
    int GatesOpened() const;

    void BackpackManager_OnStoneAddedToBackpack(StoneType st);
    void EconomyManager_OnCoinSource(int value);

    static void Describe(engine::scene::FieldsOf<GameFigures>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    BackpackManager* backpackManager = nullptr;  // received
    EconomyManager* economyManager = nullptr;    // received
    BridgesDSSO* bridgesDSSO = nullptr;          // received
    // Taken once: finding the store copies the data directory's path, which allocates.
    PreferenceStore* store_ = nullptr;

    std::int32_t seconds_ = 0;
    std::int32_t stones_ = 0;
    std::int32_t coins_ = 0;
    // Game time played in this run beyond the whole seconds counted.
    double part_ = 0.0;
};
