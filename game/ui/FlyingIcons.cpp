#include "game/ui/FlyingIcons.h"

#include <array>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/backpack/BackpackManager.h"
#include "game/trade/EconomyManager.h"

namespace {

constexpr std::size_t STONE_KINDS = 3;
// Successive launches start a little apart, in canvas units, so a stream of coins fans out.
constexpr std::array<glm::vec2, 5> SPREAD{
    {{0.0f, 0.0f}, {-36.0f, 18.0f}, {34.0f, 30.0f}, {-18.0f, -26.0f}, {26.0f, -14.0f}}};
// How far the path bows out to the side, as a share of its length.
constexpr float BOW = 0.22f;

}  // namespace

void FlyingIconTarget::Describe(engine::scene::FieldsOf<FlyingIconTarget>& f) {
    f.Field("icon", &FlyingIconTarget::icon).Field("punch", &FlyingIconTarget::punch);
}

void FlyingIcons::Describe(engine::scene::FieldsOf<FlyingIcons>& f) {
    using F = FlyingIcons;
    f.Field("icons", &F::icons)
        .Field("stoneFrom", &F::stoneFrom)
        .Field("coinFrom", &F::coinFrom)
        .Field("stones", &F::stones)
        .Field("coins", &F::coins)
        .Field("coinIconsPerSale", &F::coinIconsPerSale)
        .Field("fromHeight", &F::fromHeight)
        .Field("flightDuration", &F::flightDuration)
        .Field("startScale", &F::startScale)
        .Field("endScale", &F::endScale)
        .Field("punchScale", &F::punchScale)
        .Field("punchDuration", &F::punchDuration)
        .Receive("backpackManager", &F::backpackManager)
        .Receive("economyManager", &F::economyManager);
}

void FlyingIcons::CheckSceneData(engine::scene::DataCheck& check) const {
    if (icons.empty()) {
        check.Error("icons", "must name at least one image to fly");
    }
    if (gameObject().GetComponent<engine::ui::Canvas>() == nullptr) {
        check.Error("icons", "the icons fly on a canvas: this object needs one");
    }
    for (const engine::ui::Image* icon : icons) {
        if (icon == nullptr || icon->gameObject().transform().parent() != &transform()) {
            check.Error("icons", "every icon must be an image directly under this canvas");
            break;
        }
    }
    if (stoneFrom == nullptr) {
        check.Error("stoneFrom", "must name the object the stones fly from");
    }
    if (coinFrom == nullptr) {
        check.Error("coinFrom", "must name the object the coins fly from");
    }
    if (stones.size() != STONE_KINDS) {
        check.Error("stones", "expected three targets: JSP, QRZ, LAP");
    }
    for (const FlyingIconTarget& t : stones) {
        if (t.icon == nullptr || t.punch == nullptr) {
            check.Error("stones", "every target must name its icon and its punch");
            break;
        }
    }
    if (coins.icon == nullptr || coins.punch == nullptr) {
        check.Error("coins", "must name the coin counter's icon and its punch");
    }
    if (!(coinIconsPerSale >= 1)) {
        check.Error("coinIconsPerSale", "expected at least 1");
    }
    if (!(flightDuration > 0.0f)) {
        check.Error("flightDuration", "expected a duration above 0 seconds");
    }
    if (!(punchDuration > 0.0f)) {
        check.Error("punchDuration", "expected a duration above 0 seconds");
    }
}

void FlyingIcons::Awake() {
    flights_.resize(icons.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        flights_[i].icon = icons[i];
        flights_[i].rect = icons[i]->rectTransform();
        icons[i]->gameObject().SetActive(false);
    }
    // The scene check refuses a target without its punched element; until it runs, none is read.
    for (const FlyingIconTarget& t : stones) {
        restScales_.push_back(t.punch != nullptr ? t.punch->localScale().x : 1.0f);
    }
    restScales_.push_back(coins.punch != nullptr ? coins.punch->localScale().x : 1.0f);
    punches_.resize(restScales_.size());
}

void FlyingIcons::OnEnable() {
    using F = FlyingIcons;
    backpackManager->OnStoneAddedToBackpack.Add<&F::BackpackManager_OnStoneAddedToBackpack>(this);
    economyManager->OnCoinSource.Add<&F::EconomyManager_OnCoinSource>(this);
}

void FlyingIcons::OnDisable() {
    using F = FlyingIcons;
    backpackManager->OnStoneAddedToBackpack.Remove<&F::BackpackManager_OnStoneAddedToBackpack>(
        this);
    economyManager->OnCoinSource.Remove<&F::EconomyManager_OnCoinSource>(this);
    // Switched off mid-flight, every icon goes back to the pool and every counter to rest.
    for (Flight& f : flights_) {
        f.tween.Kill();
        f.target = nullptr;
        f.icon->gameObject().SetActive(false);
    }
    for (std::size_t i = 0; i < punches_.size(); ++i) {
        punches_[i].Kill();
        engine::Transform* punch = i < stones.size() ? stones[i].punch : coins.punch;
        punch->SetLocalScale(glm::vec3(restScales_[i]));
    }
}

void FlyingIcons::BackpackManager_OnStoneAddedToBackpack(StoneType st) {
    const auto kind = static_cast<std::size_t>(st);
    if (kind < stones.size()) {
        Launch(stoneFrom, stones[kind], static_cast<int>(kind));
    }
}

void FlyingIcons::EconomyManager_OnCoinSource(int) {
    for (int i = 0; i < coinIconsPerSale; ++i) {
        Launch(coinFrom, coins, static_cast<int>(stones.size()));
    }
}

int FlyingIcons::InFlight() const {
    int n = 0;
    for (const Flight& f : flights_) {
        n += f.target != nullptr ? 1 : 0;
    }
    return n;
}

void FlyingIcons::Launch(const engine::Transform* origin, const FlyingIconTarget& target,
                         int punchIndex) {
    // A stopped clock is the advert over a frozen world: nothing the player did sent this.
    if (time().timeScale() <= 0.0f) {
        return;
    }
    Flight* flight = nullptr;
    for (Flight& f : flights_) {
        if (f.target == nullptr) {
            flight = &f;
            break;
        }
    }
    const engine::Camera* camera = engine::Camera::FindMain(world().scene());
    const engine::ui::UISystem* ui = world().Find<engine::ui::UISystem>();
    if (flight == nullptr || camera == nullptr || ui == nullptr) {
        return;
    }
    const glm::vec3 at = origin->position() + glm::vec3(0.0f, fromHeight, 0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(at, ui->screenSize());
    if (!(screen.z > 0.0f)) {
        return;
    }
    const int launch = launches_++;
    flight->target = &target;
    flight->punchIndex = punchIndex;
    flight->from =
        ToCanvas(glm::vec2(screen)) + SPREAD[static_cast<std::size_t>(launch) % SPREAD.size()];
    // Alternate sides so two icons in a row do not share one path.
    flight->bend = launch % 2 == 0 ? BOW : -BOW;
    flight->icon->SetSprite(target.icon->sprite());
    flight->icon->SetColor(target.icon->color());
    flight->icon->gameObject().SetActive(true);
    // The icon's own scale tween is the flight's clock: x and y shrink it on the way and z, which
    // a UI rectangle ignores, runs from 0 to 1. A transform's tweens allocate nothing, where a
    // tween of a value through a getter and a setter keeps them on the heap.
    engine::Transform& icon = flight->icon->gameObject().transform();
    icon.SetLocalScale(glm::vec3(startScale, startScale, 0.0f));
    Place(*flight);
    flight->tween = world()
                        .Service<engine::tween::TweenRunner>()
                        .LocalScale(icon, glm::vec3(endScale, endScale, 1.0f), flightDuration)
                        .SetEase(engine::tween::Ease::Linear)
                        .SetUnscaledTime()
                        .OnUpdate([this, flight] { Place(*flight); })
                        .OnComplete([this, flight] { Land(*flight); });
}

// Along a bowed path to the counter's centre, read again each step so a counter laid out anew
// (a turned phone) is still where the icon lands.
void FlyingIcons::Place(Flight& flight) {
    const glm::vec2 to = ToCanvas(flight.target->icon->ScreenRect().center());
    const glm::vec2 way = to - flight.from;
    const glm::vec2 side(-way.y, way.x);
    const glm::vec2 control = flight.from + way * 0.5f + side * flight.bend;
    // Slow off the miner, fast into the counter.
    const float t = engine::tween::Evaluate(engine::tween::Ease::InQuad,
                                            flight.icon->gameObject().transform().localScale().z);
    const float u = 1.0f - t;
    flight.rect->anchoredPosition = u * u * flight.from + 2.0f * u * t * control + t * t * to;
}

void FlyingIcons::Land(Flight& flight) {
    const auto index = static_cast<std::size_t>(flight.punchIndex);
    engine::Transform& punch = *flight.target->punch;
    flight.icon->gameObject().SetActive(false);
    flight.target = nullptr;
    // Each landing restarts the pop from the rest scale, so a stream never ratchets it up.
    punches_[index].Kill();
    punch.SetLocalScale(glm::vec3(restScales_[index]));
    punches_[index] = world()
                          .Service<engine::tween::TweenRunner>()
                          .Scale(punch, restScales_[index] * punchScale, punchDuration * 0.5f)
                          .SetEase(engine::tween::Ease::OutQuad)
                          .SetLoops(2, engine::tween::LoopType::Yoyo)
                          .SetUnscaledTime()
                          .SetLink(gameObject());
}

glm::vec2 FlyingIcons::ToCanvas(glm::vec2 screen) const {
    const auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    const float scale = canvas->scaleFactor();
    const glm::vec2 size = canvas->rect().size() * scale;
    return glm::vec2(screen.x, size.y - screen.y) / scale;
}
