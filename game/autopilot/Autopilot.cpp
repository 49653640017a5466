/*
 * Plays the game through a chain of coroutines that advance once per frame. Begin builds the view,
 * the map and the log and starts Play; BeforeStep tests whether the run is over and then resumes
 * the plan, and AfterStep reads the game clock and feeds the log. Play repeats Turn, which picks
 * one action from the state of the world; walking comes down to Walk and timed waiting to Wait,
 * and both hand the frame back through gate_. Time limits run on the real clock of Now(), while
 * the avoided rocks and the length of the run are counted in game seconds.
 */
#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>
#include <stdexcept>

#include "engine/core/JsonText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/Button.h"
#include "game/frame/markers/LootTypeComponent.h"
#include "game/frame/markers/UpgradeTypeComponent.h"
#include "game/mining/MineManager.h"
#include "game/player/PlayerCollisionMediator.h"
#include "game/powerups/AdManager_Fake.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/BridgesManager.h"
#include "game/trade/ExpandManager.h"
#include "game/trade/JewelersManager.h"

namespace {

// Distance on the ground: height (y) is left out, so a target above or below the miner can still
// count as reached.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

Autopilot::Autopilot(Options options) : options_(options), random_(options.seed) {}

Autopilot::~Autopilot() = default;

// The order matters: the map is built from the view's miner object, the log and Progress read the
// view, and the plan starts last because it uses them all.
void Autopilot::Begin(engine::Runtime& runtime) {
    runtime_ = &runtime;
    view_ = std::make_unique<GameView>(runtime);
    const auto* physics = runtime.world().Find<engine::PhysicsWorld>();
    if (physics == nullptr) {
        throw std::runtime_error("the autopilot needs a world with physics");
    }
    map_ = std::make_unique<IslandMap>(runtime.world().scene(), *physics, *view_->minerObject);
    balance_ = std::make_unique<BalanceLog>(*view_);
    lastProgress_ = Progress();
    progressAt_ = runtime.world().time().realtimeSinceStartup();
    gate_.Start(Play());
}

// Returns false to end the run. Once an outcome is set it stays, and the plan is not resumed
// again.
bool Autopilot::BeforeStep(engine::Runtime& runtime) {
    if (outcome_ != Outcome::Playing) {
        return false;
    }
    if (gameSeconds_ >= options_.seconds) {
        outcome_ = Outcome::TimeUp;
        return false;
    }
    const double real = runtime.world().time().realtimeSinceStartup();
    // A changed fingerprint restarts the stuck clock. With stuckSeconds at 240 and the last change
    // at 100 s, the run ends on the first frame after 340 s.
    if (const std::uint64_t progress = Progress(); progress != lastProgress_) {
        lastProgress_ = progress;
        progressAt_ = real;
    } else if (real - progressAt_ > options_.stuckSeconds) {
        outcome_ = Outcome::Stuck;
        stuckReason_ = "nothing changed for " +
                       std::to_string(static_cast<int>(real - progressAt_)) + " s while " + doing_;
        return false;
    }
    gate_.Resume();
    // Play returns in two cases, a world already won at the start and the win panel showing under
    // untilWin, so a finished plan means a win.
    if (gate_.finished()) {
        outcome_ = Outcome::Won;
        return false;
    }
    return true;
}

// The clock is read after the step, so the plan, which runs in BeforeStep, sees the game time of
// the frame before.
void Autopilot::AfterStep(engine::Runtime& runtime) {
    gameSeconds_ = runtime.world().time().time();
    balance_->Observe(gameSeconds_);
}

void Autopilot::End(engine::Runtime&) {
    // The plans hold the world's objects: they go first, then what they read.
    gate_ = FrameGate();
    map_.reset();
    runtime_ = nullptr;
    // The log outlives the world, because balance() is still read for the report. It has to let go
    // of the view before the view is destroyed.
    if (balance_) {
        balance_->Forget();
    }
    view_.reset();
}

double Autopilot::Now() const {
    return runtime_->world().time().realtimeSinceStartup();
}

// Folds the values one after another into a number that is compared for equality and nothing else.
// The multiplication makes the position count: 1 then 2 gives 1000005, 2 then 1 gives 2000007.
// Unsigned overflow simply wraps. The miner's position is left out on purpose of the count, so
// walking about without result still ends as stuck.
std::uint64_t Autopilot::Progress() const {
    std::uint64_t p = static_cast<std::uint32_t>(view_->Coins());
    const auto mix = [&p](int v) { p = p * 1'000'003U + static_cast<std::uint32_t>(v); };
    for (StoneType st : GameView::KINDS) {
        mix(view_->Carried(st));
        mix(view_->jewelers->Remaining(st));
    }
    mix(view_->level->XP());
    mix(view_->level->Level());
    for (UpgradeType ut : GameView::UPGRADES) {
        mix(view_->upgrades->GetLevel(ut));
    }
    for (const GameView::Gate& g : view_->gates) {
        mix(g.gate->GetRemainingCost());
    }
    return p;
}

// A repeated text writes no second trace line. The text is stored even with tracing off, since the
// stuck reason quotes it.
void Autopilot::Doing(std::string what) {
    if (what == doing_) {
        return;
    }
    doing_ = std::move(what);
    if (engine::Trace::Enabled()) {
        engine::JsonText body;
        engine::Trace::Emit("bot", body.BeginObject().Key("doing").String(doing_).EndObject());
    }
}

void Autopilot::GaveUp(const char* step) {
    if (engine::Trace::Enabled()) {
        engine::JsonText body;
        engine::Trace::Emit(
            "bot",
            body.BeginObject().Key("gaveUp").String(doing_).Key("at").String(step).EndObject());
    }
}

// Only the direction counts: an offset of x 3 and z 4 becomes a stick of 0.6 and 0.8, a full push.
// A vector shorter than 1e-4 lets the stick go, which also avoids dividing by zero; callers pass a
// zero vector to stop.
void Autopilot::SetStick(glm::vec3 towards) {
    const glm::vec2 flat(towards.x, towards.z);
    const float length = glm::length(flat);
    runtime_->input().SetStick(length > 1e-4f ? flat / length : glm::vec2(0.0f));
}

// Height is not tested. An area 0.6 m wide asked for a margin of 0.25 gets 0.15, which leaves a
// strip of 0.3 m to stand in; the full margin would leave 0.1 m.
bool Autopilot::Inside(const engine::Bounds& area, float margin) const {
    const glm::vec3 p = view_->MinerAt();
    // A narrow area keeps a quarter of its width on each side.
    margin = std::min({margin, 0.25f * area.size().x, 0.25f * area.size().z});
    return p.x > area.min.x + margin && p.x < area.max.x - margin && p.z > area.min.z + margin &&
           p.z < area.max.z - margin;
}

// `keep` is what must be left after the purchase: with 500 coins and a cost of 200, a keep of 300
// passes and 301 does not. A ladder at its top is turned down before its cost is asked.
bool Autopilot::Affordable(UpgradeType ut, int keep) const {
    return !view_->upgrades->IsUpgradeMax(ut) &&
           view_->Coins() - view_->upgrades->GetCost(ut) >= keep;
}

// The unpaid gate with the least left to pay among those the miner can reach; the earlier one wins
// a tie, and null means there is none. The pointer leads into the view's own list.
const GameView::Gate* Autopilot::NextGate() const {
    const GameView::Gate* next = nullptr;
    for (const GameView::Gate& g : view_->gates) {
        if (!g.gate->IsRemainingCostZero() &&
            map_->Reachable(view_->MinerAt(), g.payArea.center()) &&
            (next == nullptr || g.gate->GetRemainingCost() < next->gate->GetRemainingCost())) {
            next = &g;
        }
    }
    return next;
}

// The order of POWERUPS decides, not the distance: a reachable pickup of an earlier kind wins over
// a nearer one of a later kind.
const GameView::Pickup* Autopilot::PickupOut() const {
    for (LootType lt : GameView::POWERUPS) {
        for (const GameView::Pickup& p : view_->pickups) {
            if (p.kind == lt && p.object->activeInHierarchy() &&
                map_->Reachable(view_->MinerAt(), p.object->transform().position())) {
                return &p;
            }
        }
    }
    return nullptr;
}

// Of the rocks it may mine and can reach, the one of the kind the jewelers need most (less what
// it carries), the nearer of equals.
const GameView::Rock* Autopilot::NextRock() {
    const GameView::Rock* best = nullptr;
    // Starts at the lowest int so that a rock whose need is zero or negative can still be chosen.
    int bestNeed = std::numeric_limits<int>::min();
    float bestDistance = 0.0f;
    const glm::vec3 at = view_->MinerAt();
    const double now = gameSeconds();
    for (const GameView::Rock& rock : view_->rocks) {
        // Entries are not erased when their time is up; the comparison with the game clock lets
        // the rock back in, and a later failure overwrites the entry.
        if (auto it = avoid_.find(rock.mine); it != avoid_.end() && it->second > now) {
            continue;
        }
        if (!rock.mine->gameObject().activeInHierarchy() || rock.Empty() || rock.Locked() ||
            !map_->Reachable(at, rock.position)) {
            continue;
        }
        // Goes negative when more is carried than is needed: 3 remaining and 5 carried give -2.
        // Such a rock ranks below the needed kinds but is still mined, to fill the backpack for
        // the exchange.
        const int need = view_->jewelers->Remaining(rock.kind) - view_->Carried(rock.kind);
        const float distance = Flat(at, rock.position);
        if (need > bestNeed || (need == bestNeed && distance < bestDistance)) {
            best = &rock;
            bestNeed = need;
            bestDistance = distance;
        }
    }
    return best;
}

BotTask Autopilot::Play() {
    if (options_.untilWin && view_->Won()) {
        Doing("finding the world won at start");
        wonAtStart_ = true;
        co_return true;
    }
    for (;;) {
        const std::uint64_t frame = gate_.frames();
        if (!co_await Turn()) {
            co_return true;
        }
        if (gate_.frames() == frame) {
            // What it set out to do ended at once (nothing to trade, no way there): it tries
            // again next frame, so that a world in which nothing can be done is found stuck.
            co_await gate_.Next();
        }
    }
}

// The win panel comes first and the advert second, as the other actions need a world that is open
// and moving. Offers are answered before the survey because that takes frames, and NextRock should
// judge the world as it is afterwards.
BotTask Autopilot::Turn() {
    if (view_->Shown(*view_->winPanel)) {
        if (options_.untilWin) {
            co_return false;
        }
        co_await CloseWin();
        co_return true;
    }
    if (view_->advert->IsPlaying()) {
        // The world stands still while an advert plays.
        co_await Wait(options_.advertPollSeconds, [&] { return !view_->advert->IsPlaying(); });
        co_return true;
    }
    co_await AnswerOffers();
    map_->Survey();
    const bool full = view_->FreeSpace() <= 0;
    const GameView::Rock* rock = NextRock();
    // Trading starts with a full backpack, or with a partly filled one when there is no rock left
    // to mine.
    if (full || (rock == nullptr && view_->Carried() > 0)) {
        co_await Trade();
        co_return true;
    }
    if (const GameView::Pickup* pickup = PickupOut()) {
        co_await TakePickup(*pickup);
        co_return true;
    }
    if (rock == nullptr) {
        // Every rock within reach is empty or locked: wait for one to grow back.
        Doing("waiting for a rock");
        co_await Wait(options_.rockRegrowSeconds, [] { return false; });
        co_return true;
    }
    co_await Mine(*rock);
    co_return true;
}

// Delivery comes before selling, because Sell waits for an empty backpack and would give away
// stones the jewelers still need. A failed step does not end the trade: what follows is decided
// from the stones and coins at hand.
BotTask Autopilot::Trade() {
    if (view_->Capacity() <= 0) {
        Doing("trading with a backpack that holds no stone");
    }
    if (view_->CarriesNeeded()) {
        co_await Deliver();
        // The last delivery won: the win panel is over everything, and the next turn sees to it
        // before anything is pressed beneath it.
        if (view_->Shown(*view_->winPanel)) {
            co_return true;
        }
    }
    if (view_->Carried() > 0) {
        co_await Sell();
    }
    // The miner has moved since the last survey, and NextGate asks what can be reached from where
    // it stands now.
    map_->Survey();
    const GameView::Gate* gate = NextGate();
    // The shop has to leave the price of the next gate: with 1000 coins and 400 left to pay, 600
    // may go on upgrades. Without a gate everything may be spent.
    const int keep = gate != nullptr ? gate->gate->GetRemainingCost() : 0;
    co_await Shop(keep);
    // The walk to the gate is made just when the coins cover all that is left to pay.
    if (gate != nullptr && view_->Coins() >= keep) {
        co_await PayGate(*gate);
    }
    co_return true;
}

// Takes a reference into the view's rocks, which must stay in place across the frames this runs.
// Arrival means contact with any mine, so the rock itself may still be a little way off.
BotTask Autopilot::Mine(const GameView::Rock& rock) {
    Doing("mining " + rock.mine->gameObject().Path());
    const bool reached =
        co_await Go(rock.position, [this] { return view_->mines->enteredMines() > 0; });
    if (!reached) {
        avoid_[rock.mine] = gameSeconds() + options_.avoidGameSeconds;
        co_return false;
    }
    // On against it for a moment, as a thumb does, so that the swing lands; then stand still
    // while the pickaxe works.
    co_await Wait(options_.leanSeconds, [&] {
        SetStick(rock.position - view_->MinerAt());
        return false;
    });
    SetStick(glm::vec3(0.0f));
    const double started = gameSeconds();
    const int carried = view_->Carried();
    co_await Wait(options_.mineSeconds, [&] { return view_->FreeSpace() <= 0 || rock.Empty(); });
    // A miss needs all of this: stones left, room to carry them, nothing gained, and enough game
    // time passed. The wait above ran on the real clock, so one in which the game clock hardly
    // moved is not taken for a miss.
    if (!rock.Empty() && view_->FreeSpace() > 0 && view_->Carried() == carried &&
        gameSeconds() - started >= options_.missSeconds) {
        avoid_[rock.mine] = gameSeconds() + options_.avoidGameSeconds;  // the swing never landed
    }
    co_await Wait(options_.stonesFlyInSeconds, [] { return false; });
    co_return true;
}

BotTask Autopilot::Deliver() {
    Doing("delivering to the jewelers");
    // Where the jewelers' areas meet, both take their stones at once; else one after the other.
    engine::Bounds both = view_->jewelerAreas.front();
    // Intersects all the areas. Spans of 0 to 4 and 3 to 7 leave 3 to 4, one shared stop; 0 to 4
    // and 5 to 7 leave a minimum of 5 above a maximum of 4, which means no overlap. There must be
    // at least one area, because front() starts it off.
    for (const engine::Bounds& area : view_->jewelerAreas) {
        both.min = glm::max(both.min, area.min);
        both.max = glm::min(both.max, area.max);
    }
    std::vector<engine::Bounds> stops;
    if (both.min.x < both.max.x && both.min.z < both.max.z) {
        stops.push_back(both);
    } else {
        stops = view_->jewelerAreas;
    }
    for (const engine::Bounds& stop : stops) {
        // Asked again before each stop, since an earlier one may have taken all that was wanted.
        if (!view_->CarriesNeeded()) {
            break;
        }
        if (!co_await GoInto(stop)) {
            co_return false;
        }
        co_await Wait(options_.deliverSeconds,
                      [&] { return !view_->CarriesNeeded() || view_->Won(); });
        co_await Wait(options_.afterDeliverSeconds, [] { return false; });
    }
    co_return true;
}

BotTask Autopilot::Sell() {
    Doing("selling at the exchange");
    if (!co_await GoInto(view_->exchange)) {
        co_return false;
    }
    co_await Wait(options_.sellSeconds, [&] { return view_->Carried() == 0; });
    co_return view_->Carried() == 0;
}

BotTask Autopilot::Shop(int keep) {
    // Saves the walk when no upgrade can be bought without touching `keep`.
    const bool any = std::any_of(GameView::UPGRADES.begin(), GameView::UPGRADES.end(),
                                 [&](UpgradeType ut) { return Affordable(ut, keep); });
    if (!any) {
        co_return true;
    }
    Doing("shopping");
    if (!co_await GoInto(view_->shop)) {
        co_return false;
    }
    if (!co_await Wait(options_.shopOpenSeconds, [&] { return view_->Shown(*view_->shopPanel); })) {
        GaveUp("the shop did not open");
        co_return false;
    }
    // Buttons are looked up after the panel has opened, among the active ones. A ladder without a
    // button is passed over.
    for (UpgradeType ut : GameView::UPGRADES) {
        engine::ui::Button* buy = nullptr;
        for (engine::ui::Button* button : runtime_->world().scene().Active<engine::ui::Button>()) {
            const auto* kind = button->gameObject().GetComponent<UpgradeTypeComponent>();
            if (kind != nullptr && kind->UpgradeType == ut) {
                buy = button;
            }
        }
        // Affordable is asked anew for each purchase, because both the coins and the cost can
        // change with the last one.
        for (int bought = 0;
             buy != nullptr && Affordable(ut, keep) && bought < options_.purchasesPerLadder;
             ++bought) {
            const int step = view_->upgrades->GetLevel(ut);
            co_await Press(*buy);
            // A level that does not move means the press bought nothing, so this ladder is left
            // instead of being pressed again up to the limit.
            if (!co_await Wait(options_.purchaseSeconds,
                               [&] { return view_->upgrades->GetLevel(ut) != step; })) {
                break;
            }
        }
    }
    co_await Press(*view_->shopClose);
    co_return true;
}

BotTask Autopilot::PayGate(const GameView::Gate& gate) {
    Doing("paying " + gate.name);
    if (!co_await GoInto(gate.payArea)) {
        co_return false;
    }
    // Running out of coins also ends the wait, so the result reports whether the gate was really
    // paid off.
    co_await Wait(options_.paySeconds,
                  [&] { return gate.gate->IsRemainingCostZero() || view_->Coins() == 0; });
    co_return gate.gate->IsRemainingCostZero();
}

BotTask Autopilot::TakePickup(const GameView::Pickup& pickup) {
    Doing("taking the pickup " + pickup.object->Path());
    // The target is the pickup's position at the start. The walk is over when the pickup
    // disappears or an offer panel opens, whichever is seen first.
    const bool reached = co_await Go(pickup.object->transform().position(), [&] {
        return !pickup.object->activeInHierarchy() ||
               std::any_of(
                   view_->offers.begin(), view_->offers.end(),
                   [&](const GameView::Offer& offer) { return view_->Shown(*offer.panel); });
    });
    // Runs even if the walk failed, as an offer may have opened in the meantime.
    co_await AnswerOffers();
    co_return reached;
}

// An open offer is answered by watching its advert, as a player keen on power-ups does.
BotTask Autopilot::AnswerOffers() {
    for (const GameView::Offer& offer : view_->offers) {
        if (view_->Shown(*offer.panel) && !view_->advert->IsPlaying()) {
            Doing("watching the advert of " + offer.panel->Path());
            co_await Press(*offer.watch);
            // Two waits are needed: right after the press the advert may not have started, and the
            // second wait alone would then take it for finished.
            co_await Wait(options_.advertStartSeconds, [&] { return view_->advert->IsPlaying(); });
            co_await Wait(options_.advertSeconds, [&] { return !view_->advert->IsPlaying(); });
        }
    }
    co_return true;
}

BotTask Autopilot::CloseWin() {
    Doing("closing the win panel");
    co_await Press(*view_->winClose);
    co_return co_await Wait(options_.winCloseSeconds,
                            [&] { return !view_->Shown(*view_->winPanel); });
}

// Steers for the centre but counts as there once inside the margin, so the walk usually ends
// before the middle.
BotTask Autopilot::GoInto(engine::Bounds area) {
    const glm::vec3 centre = area.center();
    co_return co_await Go(centre, [this, area] { return Inside(area, options_.insideMetres); });
}

// Without a route it returns before a single frame has passed, which is the case Play's frame
// count catches.
BotTask Autopilot::Go(glm::vec3 target, Arrived arrived) {
    map_->Survey();
    const std::vector<glm::vec3> route = map_->Route(view_->MinerAt(), target);
    if (route.empty()) {
        GaveUp("no open way there");
        co_return false;
    }
    // The last point of the route is left out, because the final stretch heads for `target` itself
    // with the caller's own test. A route of one point goes straight to that stretch.
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const glm::vec3 waypoint = route[i];
        const bool there = co_await Walk(
            waypoint,
            [this, waypoint] { return Flat(view_->MinerAt(), waypoint) < options_.waypointMetres; },
            options_.waypointSeconds);
        if (!there) {
            co_return false;
        }
    }
    co_return co_await Walk(target, arrived, options_.targetSeconds);
}

// `arrived` is tested before the limit and before any step, so a miner already there returns true
// without using a frame. Both ways out let the stick go; otherwise the miner would walk on.
BotTask Autopilot::Walk(glm::vec3 target, Arrived arrived, double seconds) {
    const double deadline = Now() + seconds;
    float best = Flat(view_->MinerAt(), target);
    double improvedAt = Now();
    double detourUntil = 0.0;
    glm::vec3 detour(0.0f);
    while (!arrived()) {
        if (Now() > deadline) {
            SetStick(glm::vec3(0.0f));
            GaveUp("walking");
            co_return false;
        }
        const glm::vec3 to = target - view_->MinerAt();
        if (Now() < detourUntil) {
            SetStick(detour);
        } else if (Flat(view_->MinerAt(), target) < options_.onTheSpotMetres) {
            SetStick(glm::vec3(0.0f));  // on the spot and still not there: wait for the game
        } else {
            SetStick(to);
        }
        co_await gate_.Next();
        const float distance = Flat(view_->MinerAt(), target);
        // Small jitter does not count as headway: from a best of 5.0 m, the miner must come nearer
        // than 4.9 m to restart the blocked clock.
        if (distance < best - options_.progressMetres) {
            best = distance;
            improvedAt = Now();
        } else if (Now() - improvedAt > options_.blockedSeconds && Now() >= detourUntil &&
                   distance > options_.blockedBeyondMetres) {
            // Blocked: step aside, to one side or the other, and a little back.
            const glm::vec3 ahead = glm::normalize(glm::vec3(to.x, 0.0f, to.z));
            const float side = (random_() & 1U) != 0 ? 1.0f : -1.0f;
            // Facing along z, (0, 0, 1), a side of 1 gives (-1, 0, -0.3) and a side of -1 gives
            // (1, 0, -0.3). SetStick brings either to full length.
            detour = glm::vec3(-ahead.z, 0.0f, ahead.x) * side - options_.detourBack * ahead;
            // With the defaults the detour lasts 0.5, 1.0 or 1.5 s. detourSteps must be at least
            // 1, as it is a divisor.
            detourUntil =
                Now() + options_.detourSeconds +
                options_.detourStepSeconds * static_cast<double>(random_() % options_.detourSteps);
            improvedAt = detourUntil;
            best = std::numeric_limits<float>::max();
        }
    }
    SetStick(glm::vec3(0.0f));
    co_return true;
}

// True when `done` held, false when the time ran out. `done` is asked first, so a condition met on
// the very frame of the limit still counts.
BotTask Autopilot::Wait(double seconds, Arrived done) {
    const double until = Now() + seconds;
    while (!done()) {
        if (Now() >= until) {
            co_return false;
        }
        co_await gate_.Next();
    }
    co_return true;
}

// Gives the game a frame to act on the press. True says that the button was pressed, not that it
// worked; callers that care wait for the effect.
BotTask Autopilot::Press(engine::ui::Button& button) {
    runtime_->ui().PressAt(button);
    co_await gate_.Next();
    co_return true;
}
