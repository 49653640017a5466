#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/physics/Bounds.h"
#include "engine/platform/FrameDriver.h"
#include "game/autopilot/BalanceLog.h"
#include "game/autopilot/BotTask.h"
#include "game/autopilot/GameView.h"
#include "game/autopilot/IslandMap.h"

namespace engine::ui {
class Button;
}

// A player who knows the game and plays it through the stick and presses on buttons, nothing
// else: it reads the scene to decide and never writes the game's state. It mines what its level
// allows, delivers what the jewelers need, sells when full, buys upgrades, pays the gates, takes
// power-ups and plays on until the win (or for a time). A plan that gets nowhere is dropped for
// another, a rock it cannot reach is left alone for a while, and when nothing at all changes for
// a long stretch the run ends as stuck.
class Autopilot : public engine::FrameDriver {
public:
    struct Options {
        std::uint64_t seed = 1;
        // Stop at the win panel, or play on (closing it) until `seconds` of game time.
        bool untilWin = true;
        double seconds = 2.0 * 3600.0;
        // Nothing the player owns or has done changed for this long (real time): stuck.
        double stuckSeconds = 240.0;

        // How it plays. Waits and time limits are in seconds of the bot's clock (real time),
        // unless named in game seconds; distances are in metres on the ground.
        // A rock it could not reach or mine is left alone this long, in game seconds.
        double avoidGameSeconds = 60.0;
        // While an advert plays (the world stands still), it looks again after this long.
        double advertPollSeconds = 1.0;
        // With every rock within reach empty or locked, it waits this long for one to grow back.
        double rockRegrowSeconds = 1.0;
        // It pushes against a rock this long, as a thumb does, so that the swing lands.
        double leanSeconds = 0.4;
        // It mines one rock at most this long; past missSeconds of it with nothing more carried
        // (and the rock and backpack not done), the swing never landed and the rock is avoided.
        double mineSeconds = 30.0;
        double missSeconds = 29.0;
        // After mining it stands this long while the last stones fly in.
        double stonesFlyInSeconds = 1.5;
        // At most this long at each jeweler's stop, then this long before it moves on.
        double deliverSeconds = 60.0;
        double afterDeliverSeconds = 1.0;
        // At most this long at the exchange.
        double sellSeconds = 60.0;
        // The shop's panel opens within this long of its arrival, or the shopping is given up.
        double shopOpenSeconds = 2.0;
        // At most this many purchases of one ladder in a visit, each seen within purchaseSeconds.
        int purchasesPerLadder = 20;
        double purchaseSeconds = 1.0;
        // At most this long at a gate's paying area.
        double paySeconds = 60.0;
        // An offer's advert starts within advertStartSeconds of the press; it is watched for at
        // most advertSeconds.
        double advertStartSeconds = 1.0;
        double advertSeconds = 60.0;
        // The win panel closes within this long of the press on its close button.
        double winCloseSeconds = 1.0;
        // In an area once this far inside each of its edges (a narrow area keeps less).
        float insideMetres = 0.25f;
        // A waypoint of a route is reached this near, within waypointSeconds; the route's last
        // stretch has targetSeconds.
        float waypointMetres = 0.6f;
        double waypointSeconds = 20.0;
        double targetSeconds = 30.0;
        // This near its target and still not there, it stands and waits for the game.
        float onTheSpotMetres = 0.05f;
        // A walk that has not come progressMetres nearer for blockedSeconds, and is still more
        // than blockedBeyondMetres away, is blocked: it steps aside, to one side or the other and
        // detourBack (a fraction of a step) back, for detourSeconds and a whole number below
        // detourSteps of detourStepSeconds more, picked at random.
        float progressMetres = 0.1f;
        double blockedSeconds = 0.6;
        float blockedBeyondMetres = 0.3f;
        float detourBack = 0.3f;
        double detourSeconds = 0.5;
        double detourStepSeconds = 0.5;
        unsigned detourSteps = 3;
    };
    enum class Outcome { Playing, Won, TimeUp, Stuck };

    explicit Autopilot(Options options);
    ~Autopilot() override;

    void Begin(engine::Runtime& runtime) override;
    bool BeforeStep(engine::Runtime& runtime) override;
    void AfterStep(engine::Runtime& runtime) override;
    void End(engine::Runtime& runtime) override;

    Outcome outcome() const { return outcome_; }
    // Why the run was found stuck, and what the bot was doing.
    const std::string& stuckReason() const { return stuckReason_; }
    // The world was won before the bot did anything (every jeweler's need already met).
    bool wonAtStart() const { return wonAtStart_; }
    const BalanceLog& balance() const { return *balance_; }
    double gameSeconds() const { return gameSeconds_; }

private:
    using Arrived = std::function<bool()>;

    BotTask Play();
    // One decision and what comes of it; false when the run is over.
    BotTask Turn();
    BotTask Trade();
    BotTask Mine(const GameView::Rock& rock);
    BotTask Deliver();
    BotTask Sell();
    BotTask Shop(int keep);
    BotTask PayGate(const GameView::Gate& gate);
    BotTask TakePickup(const GameView::Pickup& pickup);
    BotTask AnswerOffers();
    BotTask CloseWin();
    // Walks over the bridges on the way and then on to `target` until `arrived`.
    BotTask Go(glm::vec3 target, Arrived arrived);
    BotTask GoInto(engine::Bounds area);
    // Steers straight at `target`, around what blocks the way, until `arrived` or `seconds`.
    BotTask Walk(glm::vec3 target, Arrived arrived, double seconds);
    BotTask Wait(double seconds, Arrived done);
    BotTask Press(engine::ui::Button& button);

    const GameView::Rock* NextRock();
    const GameView::Gate* NextGate() const;
    const GameView::Pickup* PickupOut() const;
    bool Affordable(UpgradeType ut, int keep) const;
    bool Inside(const engine::Bounds& area, float margin) const;
    double Now() const;
    // A fingerprint of what the player owns and has done: stones, coins, experience, steps.
    std::uint64_t Progress() const;
    void SetStick(glm::vec3 towards);
    // What the bot sets out to do, and a step of it that got nowhere: trace lines of kind "bot".
    void Doing(std::string what);
    void GaveUp(const char* step);

    Options options_;
    std::mt19937_64 random_;
    engine::Runtime* runtime_ = nullptr;
    std::unique_ptr<GameView> view_;
    std::unique_ptr<IslandMap> map_;
    std::unique_ptr<BalanceLog> balance_;
    FrameGate gate_;
    std::map<const MineManager*, double> avoid_;
    std::string doing_;
    Outcome outcome_ = Outcome::Playing;
    std::string stuckReason_;
    bool wonAtStart_ = false;
    std::uint64_t lastProgress_ = 0;
    double progressAt_ = 0.0;
    double gameSeconds_ = 0.0;
};
