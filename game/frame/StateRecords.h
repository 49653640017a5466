#pragma once

#include <map>

#include "engine/scene/Record.h"
#include "game/frame/Enums.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

// State records: shared run-time state, each written by one owning manager and read by others.
// Their authored values are only starting values; the owner overwrites them when it loads.

// What the backpack holds: all run-time state, nothing authored. Stones has an entry per kind
// once the backpack has loaded.
class BackpackDSSO : public engine::Record {
public:
    int Capacity = 0;
    int FreeSpace = 0;
    std::map<StoneType, int> Stones;
    // Capacity - FreeSpace.
    int GetStoredStoneCount() const { return Capacity - FreeSpace; }
};

class EconomyDSSO : public engine::Record {
public:
    int Coins() const { return coins_; }
    void SetCoins(int value) { coins_ = value; }
    static void Describe(engine::scene::FieldsOf<EconomyDSSO>& f);

private:
    int coins_ = 0;
};

// Gates opened by payment during this run; islands 0 to OpenedBridges count as unlocked.
class BridgesDSSO : public engine::Record {
public:
    int OpenedBridges() const { return openedBridges_; }
    void SetOpenedBridges(int val) { openedBridges_ = val; }
    static void Describe(engine::scene::FieldsOf<BridgesDSSO>& f);

private:
    int openedBridges_ = 0;
};

// One gate's full price (authored) and what is still to pay.
class ExpandDSSO : public engine::Record {
public:
    int BaseCost() const { return baseCost_; }
    int RemainingCost() const { return remainingCost_; }
    void SetRemainingCost(int value) { remainingCost_ = value; }
    static void Describe(engine::scene::FieldsOf<ExpandDSSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    int baseCost_ = 0;
    int remainingCost_ = 0;
};

class PickaxeDSSO : public engine::Record {
public:
    ::PickaxeType PickaxeType() const { return pickaxeType_; }
    void SetPickaxeType(::PickaxeType pt) { pickaxeType_ = pt; }
    static void Describe(engine::scene::FieldsOf<PickaxeDSSO>& f);

private:
    ::PickaxeType pickaxeType_ = ::PickaxeType::normalT;
};

class PlayerLevelDSSO : public engine::Record {
public:
    int Level() const { return level_; }
    int XP() const { return xp_; }
    void SetLevel(int value) { level_ = value; }
    void SetXP(int value) { xp_ = value; }
    static void Describe(engine::scene::FieldsOf<PlayerLevelDSSO>& f);

private:
    int level_ = 1;
    int xp_ = 0;
};

// The two player settings as the settings panel last applied them.
class SettingsSO : public engine::Record {
public:
    bool IsAnalogOn = true;
    bool IsSFXOn = true;
    static void Describe(engine::scene::FieldsOf<SettingsSO>& f);
};

// The hits a rock can still take; overwritten with MaxHP when the rock initialises.
struct MineDS {
    int CurrentHP = 0;
    static void Describe(engine::scene::FieldsOf<MineDS>& f);
};
