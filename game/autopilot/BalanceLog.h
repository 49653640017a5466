#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct GameView;

// The pace of a run as a designer reads it: every milestone (a level-up, a purchase, a gate
// opened, a power-up taken, a stone kind's need met, the win) with its game time and coins, and
// the coins, carried stones, experience and level sampled every few seconds. It only watches:
// Observe after each frame compares what it saw last with what the game shows now.
class BalanceLog {
public:
    static constexpr double SAMPLE_SECONDS = 5.0;

    struct Milestone {
        double t = 0.0;
        std::string kind;
        std::string what;
        int coins = 0;
    };

    explicit BalanceLog(const GameView& view);

    void Observe(double gameSeconds);
    // The world is gone: the log keeps what it wrote down and watches no more.
    void Forget() { view_ = nullptr; }
    const std::vector<Milestone>& milestones() const { return milestones_; }
    // Whether the run began with nothing earned: level 1, no experience, coins, stones,
    // upgrades or gates paid.
    bool freshStart() const { return freshStart_; }
    // The longest stretch between two milestones (or the start or `end` and the nearest one):
    // {"from", "to", "seconds"}.
    nlohmann::json LongestIdle(double end) const;
    // {"milestones": [...], "samples": [...], "longestIdle": {...}}, up to `end`.
    nlohmann::json Report(double end) const;

private:
    void Note(double t, std::string kind, std::string what);

    const GameView* view_;
    int level_ = 0;
    std::array<int, 2> upgrades_{};
    std::vector<bool> gatesOpen_;
    std::array<bool, 2> powerups_{};
    std::array<bool, 3> needsMet_{};
    bool won_ = false;
    bool freshStart_ = false;
    double nextSample_ = 0.0;
    std::vector<Milestone> milestones_;
    nlohmann::json samples_ = nlohmann::json::array();
};
