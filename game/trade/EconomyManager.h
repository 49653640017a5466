#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/persistence/SaveLoadUser.h"

class EconomyDSSO;
class SaveLoadManager;

// The player's coins: loaded at start, changed on request, saved when asked, every change
// announced. Coins come in only at the exchange and go out at the shop and the gates.
class EconomyManager : public engine::Component, public SaveLoadUser, public engine::StateReporter {
public:
    // After every change of the balance, and once at start after loading; the balance may not
    // be written yet. Handlers may show it and save; they must not change the coins.
    engine::Event<> OnCoinCountChanged{"EconomyManager", "OnCoinCountChanged"};
    // Coins received, after OnCoinCountChanged. Handlers may count them and stage their figures.
    engine::Event<int> OnCoinSource{"EconomyManager", "OnCoinSource"};
    // Coins spent, after OnCoinCountChanged. Handlers may do as for OnCoinSource.
    engine::Event<int> OnCoinSink{"EconomyManager", "OnCoinSink"};

    // None of these tests the amount: a balance below zero is the caller's concern. The balance
    // is held at the int32 range the file keeps instead of wrapping.
    void IncreaseCoins(int value);
    void ReduceCoinsWithoutSave(int value);
    void ReduceCoins(int cost);
    void SaveCoins();
    // Puts `balance` into the saved-progress facade without writing the file, so that the next
    // write (a sold stone's own save) carries the coins it brings.
    void StageCoins(int balance);

    void Save() override;
    void Load() override;

    int Coins() const;
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<EconomyManager>& f);

protected:
    void Start() override;

private:
    EconomyDSSO* economyDSSO = nullptr;          // received
    SaveLoadManager* saveLoadManager = nullptr;  // received
};
