/*
 * Turns the changing state of a game into a timeline. The constructor records the starting state.
 * Observe then compares the remembered state with the live one, notes a milestone where they
 * differ in a way that counts as progress, and remembers the new state for the next call. It also
 * takes samples on the same clock. LongestIdle and Report work from the recorded entries alone, so
 * they can still be called after Forget, whereas Note needs the view and relies on Observe having
 * checked it.
 */
#include "game/autopilot/BalanceLog.h"

#include <algorithm>
#include <utility>

#include "engine/core/Enum.h"
#include "game/autopilot/GameView.h"
#include "game/powerups/PickaxeShapeManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/ExpandManager.h"
#include "game/trade/JewelersManager.h"

BalanceLog::BalanceLog(const GameView& view) : view_(&view) {
    // What the run starts from is not a milestone of it: a saved game may be half won.
    level_ = view.level->Level();
    for (std::size_t i = 0; i < upgrades_.size(); ++i) {
        upgrades_[i] = view.upgrades->GetLevel(GameView::UPGRADES[i]);
    }
    // Observe pairs these flags with view.gates by index, so the gates must keep their number and
    // order for the whole run.
    for (const GameView::Gate& gate : view.gates) {
        gatesOpen_.push_back(gate.gate->IsRemainingCostZero());
    }
    for (std::size_t i = 0; i < needsMet_.size(); ++i) {
        needsMet_[i] = view.jewelers->Remaining(GameView::KINDS[i]) == 0;
    }
    won_ = view.Won();
    freshStart_ =
        level_ == 1 && view.level->XP() == 0 && view.Coins() == 0 && view.Carried() == 0 && !won_;
    for (int step : upgrades_) {
        freshStart_ = freshStart_ && step == 1;
    }
    for (bool open : gatesOpen_) {
        freshStart_ = freshStart_ && !open;
    }
}

void BalanceLog::Note(double t, std::string kind, std::string what) {
    milestones_.push_back({t, std::move(kind), std::move(what), view_->Coins()});
}

// Milestones found in one call share `t` and follow the order of the blocks below. Their coins are
// the balance at this call, not at the moment of the change.
void BalanceLog::Observe(double t) {
    if (view_ == nullptr) {
        return;
    }
    if (const int level = view_->level->Level(); level != level_) {
        level_ = level;
        Note(t, "level", "level " + std::to_string(level));
    }
    for (std::size_t i = 0; i < upgrades_.size(); ++i) {
        const int step = view_->upgrades->GetLevel(GameView::UPGRADES[i]);
        // A ladder that moves from 1 to 3 between two calls gives one purchase, with step 3.
        if (step != upgrades_[i]) {
            upgrades_[i] = step;
            Note(t, "purchase",
                 std::string(engine::EnumName(GameView::UPGRADES[i])) + " " + std::to_string(step));
        }
    }
    for (std::size_t i = 0; i < gatesOpen_.size(); ++i) {
        const bool open = view_->gates[i].gate->IsRemainingCostZero();
        if (open && !gatesOpen_[i]) {
            Note(t, "gate", view_->gates[i].name);
        }
        gatesOpen_[i] = open;
    }
    for (std::size_t i = 0; i < powerups_.size(); ++i) {
        const bool on = view_->pickaxe->Remaining(GameView::POWERUPS[i]) > 0.0f;
        if (on && !powerups_[i]) {
            Note(t, "powerup", std::string(engine::EnumName(GameView::POWERUPS[i])));
        }
        // Stored when off as well, so a power-up that ran out is noted when taken again, while one
        // renewed before it runs out adds nothing.
        powerups_[i] = on;
    }
    for (std::size_t i = 0; i < needsMet_.size(); ++i) {
        const bool met = view_->jewelers->Remaining(GameView::KINDS[i]) == 0;
        if (met && !needsMet_[i]) {
            Note(t, "delivery", std::string(engine::EnumName(GameView::KINDS[i])) + " needs met");
        }
        needsMet_[i] = met;
    }
    if (view_->Won() && !won_) {
        Note(t, "win", "every jeweler served");
    }
    won_ = view_->Won();
    // The first call samples at once, since nextSample_ starts at 0. The next time counts from
    // `t`, not from a fixed grid: a sample at 5.02 puts the next at 10.02 or later, and a long
    // frame gives one sample, not several.
    if (t >= nextSample_) {
        nextSample_ = t + SAMPLE_SECONDS;
        samples_.push_back({{"t", t},
                            {"coins", view_->Coins()},
                            {"carried", view_->Carried()},
                            {"xp", view_->level->XP()},
                            {"level", view_->level->Level()}});
    }
}

nlohmann::json BalanceLog::LongestIdle(double end) const {
    double from = 0.0;
    double to = 0.0;
    double last = 0.0;
    auto gap = [&](double until) {
        // Strictly greater, so the earliest of equal stretches is kept. Milestones at 10, 50 and
        // 70 with the end at 100 give stretches of 10, 40, 20 and 30, and the result is 10 to 50.
        if (until - last > to - from) {
            from = last;
            to = until;
        }
        last = until;
    };
    for (const Milestone& m : milestones_) {
        gap(m.t);
    }
    // An `end` before the last milestone closes with a stretch of 0 instead of a negative one.
    gap(std::max(end, last));
    return {{"from", from}, {"to", to}, {"seconds", to - from}};
}

nlohmann::json BalanceLog::Report(double end) const {
    nlohmann::json milestones = nlohmann::json::array();
    for (const Milestone& m : milestones_) {
        milestones.push_back({{"t", m.t}, {"kind", m.kind}, {"what", m.what}, {"coins", m.coins}});
    }
    return {{"milestones", milestones}, {"samples", samples_}, {"longestIdle", LongestIdle(end)}};
}
