/*
 * Turns the marked places of each island into a stored camera view and moves the camera between
 * those views. Start captures the authored camera values that later scaling builds on, then runs
 * the first Update. Update has FrameFor rebuild the views when needed, picks a target from the
 * miner's position or a running gate moment, and eases shown_ towards it before PlaceCamera
 * applies it. FitPoints searches for the distance, while Centre solves the look-at point and
 * Bounds projects the places for each trial. A gate's opening only sets the moment's state, which
 * the next Update acts on.
 */
#include "game/ui/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/tuning/IslandsSO.h"
#include "game/trade/ExpandManager.h"
#include "game/ui/FramedPlace.h"
#include "game/util/ObjectFollower.h"

namespace {

using engine::ui::Rect;

// Where `points` show on the screen from the view, as the pixel box around them; false when one
// lies at or behind the camera.
bool Bounds(std::span<const glm::vec3> points, const glm::mat3& basis, float tanHalf,
            glm::vec2 screen, const CameraFraming::View& view, Rect& box) {
    const float aspect = screen.x / screen.y;
    // The box starts inverted so that the first point sets both corners.
    box.min = glm::vec2(std::numeric_limits<float>::max());
    box.max = glm::vec2(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : points) {
        const glm::vec3 v = p - view.lookAt;
        // The camera sits view.distance behind lookAt along the forward axis, so a point at lookAt
        // has exactly that depth.
        const float z = glm::dot(v, basis[2]) + view.distance;
        // The negated test also rejects a NaN depth, and the 0.1 floor keeps the divisions below
        // from blowing up near the camera.
        if (!(z > 0.1f)) {
            return false;
        }
        // Both coordinates run from -1 to 1 across the screen. With tanHalf 0.5, aspect 2 and
        // depth 10, a point 5 m to the right gives 5 / (10 * 0.5 * 2) = 0.5, which is pixel 1500
        // of 2000.
        const float x = glm::dot(v, basis[0]) / (z * tanHalf * aspect);
        const float y = glm::dot(v, basis[1]) / (z * tanHalf);
        // Pixels count downwards while the camera's up axis points up, hence 1 - y.
        const glm::vec2 pixel((x + 1.0f) * 0.5f * screen.x, (1.0f - y) * 0.5f * screen.y);
        box.min = glm::min(box.min, pixel);
        box.max = glm::max(box.max, pixel);
    }
    return true;
}

// Moves the view's look-at point over the ground until the points' box is centred in `free`
// (Newton steps on the box's centre, which perspective makes slightly non-linear); whether the
// box then fits inside it.
bool Centre(std::span<const glm::vec3> points, const glm::mat3& basis, float tanHalf,
            glm::vec2 screen, Rect free, CameraFraming::View& view) {
    glm::vec3 across = basis[0];
    across.y = 0.0f;
    glm::vec3 ahead = basis[2];
    ahead.y = 0.0f;
    // A camera looking straight down has no forward direction along the ground, and normalizing
    // such a short vector would give a meaningless one.
    if (glm::length(across) < 1e-4f || glm::length(ahead) < 1e-4f) {
        return false;
    }
    across = glm::normalize(across);
    ahead = glm::normalize(ahead);
    constexpr float STEP = 0.05f;
    Rect box;
    for (int i = 0; i < 6; ++i) {
        if (!Bounds(points, basis, tanHalf, screen, view, box)) {
            return false;
        }
        const glm::vec2 error = box.center() - free.center();
        if (glm::length(error) < 0.25f) {
            break;
        }
        CameraFraming::View byAcross = view;
        byAcross.lookAt += across * STEP;
        CameraFraming::View byAhead = view;
        byAhead.lookAt += ahead * STEP;
        Rect a;
        Rect b;
        if (!Bounds(points, basis, tanHalf, screen, byAcross, a) ||
            !Bounds(points, basis, tanHalf, screen, byAhead, b)) {
            return false;
        }
        // The columns hold how many pixels the box's centre moves per metre across and per metre
        // ahead; a shift of 2 pixels over the 5 cm step means 40 pixels per metre.
        const glm::mat2 jacobian((a.center() - box.center()) / STEP,
                                 (b.center() - box.center()) / STEP);
        // Near zero, both ground directions push the box along the same screen line, or hardly at
        // all, and the inverse below would be useless.
        if (std::abs(glm::determinant(jacobian)) < 1e-6f) {
            return false;
        }
        // Solves for the ground move that cancels the error. If a metre across shifts the box 40
        // pixels left and it sits 80 pixels too far right, the look-at point moves 2 m across.
        const glm::vec2 move = glm::inverse(jacobian) * -error;
        view.lookAt += across * move.x + ahead * move.y;
    }
    // The last step may have moved the view after its box was measured, so the box is projected
    // once more before its size is judged.
    if (!Bounds(points, basis, tanHalf, screen, view, box)) {
        return false;
    }
    return box.size().x <= free.size().x && box.size().y <= free.size().y;
}

}  // namespace

CameraFraming::Framing CameraFraming::Fit(float fieldOfView, float maxFieldOfView, float extent,
                                          float depth, float aspect) {
    Framing framing{fieldOfView, 1.0f};
    if (!(depth > 0.0f) || !(aspect > 0.0f)) {
        return framing;
    }
    // The half width a vertical field shows at `depth` is depth * tan(field / 2) * aspect.
    const float neededTan = extent * 0.5f / (depth * aspect);
    // On a square screen, 16 m at depth 20 need a tangent of 8 / 20 = 0.4; a 60-degree field gives
    // 0.577, so the authored framing stands.
    if (neededTan <= std::tan(glm::radians(fieldOfView) * 0.5f)) {
        return framing;
    }
    // Taking the larger of the two keeps a camera authored wider than the limit from being
    // narrowed.
    const float widestTan = std::tan(glm::radians(std::max(maxFieldOfView, fieldOfView)) * 0.5f);
    if (neededTan <= widestTan) {
        framing.fieldOfView = glm::degrees(2.0f * std::atan(neededTan));
        return framing;
    }
    framing.fieldOfView = std::max(maxFieldOfView, fieldOfView);
    // At a fixed field the visible width grows in proportion to the distance, so the shortfall
    // becomes a factor. At aspect 0.5 the same 16 m need 0.8, and a 60-degree limit gives 0.8 /
    // 0.577, about 1.39 times the distance.
    framing.distanceScale = neededTan / widestTan;
    return framing;
}

CameraFraming::View CameraFraming::FitPoints(std::span<const glm::vec3> points,
                                             const glm::mat3& basis, float fieldOfView,
                                             glm::vec2 screen, Rect free, float nearest,
                                             float furthest) {
    View view;
    // Without points the average below would divide by zero; the result looks at the origin from
    // the nearest distance.
    if (points.empty()) {
        view.distance = nearest;
        return view;
    }
    glm::vec3 middle(0.0f);
    for (const glm::vec3& p : points) {
        middle += p;
    }
    // The average is only a first guess for Centre, which corrects it for perspective and for the
    // free part's position.
    view.lookAt = middle / static_cast<float>(points.size());
    view.lookAt.y = 0.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    View fitting = view;
    fitting.distance = furthest;
    // The result is not checked: the view reached at the furthest distance is the answer when no
    // closer trial fits.
    Centre(points, basis, tanHalf, screen, free, fitting);
    // The closest distance that fits, halving the range between one that fits and one too close.
    float close = nearest;
    float far = furthest;
    // Between 5 and 160 the first trial is at 82.5, and 14 halvings bring the range under 0.01,
    // well before the limit of 24.
    for (int i = 0; i < 24 && far - close > 0.01f; ++i) {
        // Each trial starts from the last view kept, so Centre has less left to correct.
        View trial = fitting;
        trial.distance = (close + far) * 0.5f;
        if (Centre(points, basis, tanHalf, screen, free, trial)) {
            far = trial.distance;
            fitting = trial;
        } else {
            close = trial.distance;
        }
    }
    return fitting;
}

void FramedGate::Describe(engine::scene::FieldsOf<FramedGate>& f) {
    f.Field("gate", &FramedGate::gate).Field("bridge", &FramedGate::bridge);
}

void CameraFraming::OnEnable() {
    // Each subscription made here is taken back in OnDisable, so the gates do not call a disabled
    // component.
    for (const FramedGate& g : gates) {
        g.gate->OnGateOpened.Add<&CameraFraming::ExpandManager_OnGateOpened>(this);
    }
}

void CameraFraming::OnDisable() {
    for (const FramedGate& g : gates) {
        g.gate->OnGateOpened.Remove<&CameraFraming::ExpandManager_OnGateOpened>(this);
    }
    // A moment left running would go on showing its bridge after the component is enabled again.
    momentLeft_ = 0.0f;
}

void CameraFraming::ExpandManager_OnGateOpened(ExpandType type) {
    // Without a screen, or before the first view, there is no camera work to show it with.
    if (!placed_) {
        return;
    }
    for (const FramedGate& g : gates) {
        // The event carries only the gate's type, so the bridge is found by comparing types; if
        // several entries share one, the last sets the view.
        if (g.gate->Type() != type) {
            continue;
        }
        momentView_.lookAt = g.bridge->position();
        momentView_.lookAt.y = 0.0f;
        // placed_ is set only after an Update has got past the check for grounds, so islandViews_
        // is filled by now and lastIsland_ can index it.
        momentView_.distance = islandViews_[static_cast<std::size_t>(lastIsland_)].distance;
        momentLeft_ = momentSeconds;
        momentMiner_ = follower->followingTransform->position();
        momentMiner_.y = 0.0f;
    }
}

bool CameraFraming::TookOver(const engine::Input& input, glm::vec3 miner) const {
    // A quarter metre: more than a nudge from the gate's area closing under the miner.
    constexpr float MOVED = 0.25f;
    const glm::vec3 moved = miner - momentMiner_;
    // Only movement over the ground counts: 0.2 m along both x and z makes about 0.28 m and ends
    // the moment.
    return input.pointerWentDown() || input.AnyKeyWentDown() ||
           glm::length(glm::vec2(moved.x, moved.z)) > MOVED;
}

void CameraFraming::Start() {
    // The authored values must be read before the Update call below, since framing overwrites the
    // field of view, the fog and possibly the offset.
    baseFieldOfView_ = camera->fieldOfView;
    baseOffset_ = follower->offset;
    // The miner's depth along the view, not the plain length of the offset. An offset of (0, 10,
    // -10) with a view tilted 45 degrees down gives about 14.1.
    baseDepth_ = glm::dot(-baseOffset_, camera->transform().forward());
    baseFogStart_ = camera->fogStart;
    baseFogEnd_ = camera->fogEnd;
    Update();
}

void CameraFraming::Update() {
    const auto* input = world().Find<engine::Input>();
    if (input == nullptr) {
        return;
    }
    const glm::vec2 screen = input->screenSize();
    if (!(screen.x >= 1.0f && screen.y >= 1.0f)) {
        return;
    }
    const std::uint64_t placesVersion = world().scene().index().Version<FramedPlace>();
    // framedFor_ starts at zero, which no accepted screen size equals, so the first usable screen
    // leads to a framing.
    if (screen != framedFor_ || placesVersion != placesVersion_) {
        placesVersion_ = placesVersion;
        FrameFor(screen);
    }
    if (islandsSO == nullptr || islandsSO->grounds().empty()) {
        return;
    }
    glm::vec3 miner = follower->followingTransform->position();
    miner.y = 0.0f;
    island_ = IslandAt(miner);
    View target;
    if (island_ >= 0) {
        // lastIsland_ survives while island_ is -1, which gives a bridge its distance; it starts
        // at 0, so a miner who begins off every island has one too.
        lastIsland_ = island_;
        target = islandViews_[static_cast<std::size_t>(island_)];
    } else {
        target.lookAt = miner;
        target.distance = islandViews_[static_cast<std::size_t>(lastIsland_)].distance;
    }
    if (momentLeft_ > 0.0f) {
        if (TookOver(*input, miner)) {
            // The player is in control again: the glide back ends at once.
            momentLeft_ = 0.0f;
            // With shown_ equal to the target, the easing below has nothing left to cover.
            shown_ = target;
        } else {
            // The time is lowered after the test, so the frame in which it runs out still aims at
            // the bridge and the next one aims back at the miner.
            momentLeft_ -= time().deltaTime();
            target = momentView_;
        }
    }
    if (!placed_) {
        // The first view is taken as it is, since there is no earlier one to glide from.
        shown_ = target;
        placed_ = true;
    } else {
        // The share of the way left shrinks by exp(-dt / glideSeconds) per frame, and these
        // factors multiply, so the pace does not depend on the frame rate. After 0.35 s at the
        // default setting about 63 percent is covered, whether in 10 frames or 40.
        const float t = 1.0f - std::exp(-time().deltaTime() / glideSeconds);
        shown_.lookAt += (target.lookAt - shown_.lookAt) * t;
        shown_.distance += (target.distance - shown_.distance) * t;
    }
    PlaceCamera(shown_);
}

void CameraFraming::PlaceCamera(const View& view) {
    camera->transform().SetPosition(view.lookAt - camera->transform().forward() * view.distance);
    // Fog distances are measured from the camera, so they grow as it moves back: at distance 30
    // with a base depth of 20, both become 1.5 times the authored ones.
    const float scale = baseDepth_ > 0.0f ? view.distance / baseDepth_ : 1.0f;
    camera->fogStart = baseFogStart_ * scale;
    camera->fogEnd = baseFogEnd_ * scale;
}

int CameraFraming::IslandAt(glm::vec3 at) const {
    const std::vector<glm::vec4>& grounds = islandsSO->grounds();
    // Where two grounds overlap, staying with the current island keeps the target from switching
    // back and forth.
    if (island_ >= 0 && IslandsSO::Holds(grounds[static_cast<std::size_t>(island_)], at)) {
        return island_;
    }
    return islandsSO->IslandAt(at);
}

std::vector<Rect> CameraFraming::FreeRects(glm::vec2 screen) const {
    // The margin scales with the shorter side: 16 becomes 8 on a 960 by 540 screen.
    const float m = margin * std::min(screen.x, screen.y) / 1080.0f;
    float top = 0.0f;
    for (const engine::ui::RectTransform* r : hud) {
        // Since y runs down, max.y is an element's lower edge, and the lowest of these bounds the
        // free part.
        top = std::max(top, r->ScreenRect().max.y);
    }
    const Rect whole{{m, top + m}, {screen.x - m, screen.y - m}};
    std::vector<Rect> free;
    const float radius = joystick != nullptr ? joystick->RestRadius(screen) : 0.0f;
    if (radius <= 0.0f) {
        free.push_back(whole);
        return free;
    }
    // With the centre at (300, 1600), radius 150 and a margin of 16, the part above ends at y =
    // 1434 and the part on the right starts at x = 466.
    const glm::vec2 centre = joystick->RestCentre(screen);
    // Above the joystick, beside it on the right, beside it on the left.
    free.push_back({whole.min, {whole.max.x, centre.y - radius - m}});
    free.push_back({{centre.x + radius + m, whole.min.y}, whole.max});
    free.push_back({whole.min, {centre.x - radius - m, whole.max.y}});
    // A joystick close to an edge leaves a part with almost no width or height, or a negative one,
    // in which nothing could fit.
    std::erase_if(free, [](const Rect& r) { return r.size().x < 1.0f || r.size().y < 1.0f; });
    return free;
}

void CameraFraming::FrameFor(glm::vec2 screen) {
    framedFor_ = screen;
    const Framing framing =
        Fit(baseFieldOfView_, maxFieldOfView, horizontalExtent, baseDepth_, screen.x / screen.y);
    camera->fieldOfView = framing.fieldOfView;
    if (islandsSO == nullptr || islandsSO->grounds().empty()) {
        // No islands to frame: the follower keeps the miner in view, pulled back as far as the
        // width needs.
        follower->offset = baseOffset_ * framing.distanceScale;
        camera->fogStart = baseFogStart_ * framing.distanceScale;
        camera->fogEnd = baseFogEnd_ * framing.distanceScale;
        return;
    }
    // From here on PlaceCamera sets the position each frame, and a follower still running would
    // move the camera too.
    follower->SetEnabled(false);
    const engine::Transform& view = camera->transform();
    // The stored views hold for this rotation only; turning the camera later does not by itself
    // lead to a new framing.
    const glm::mat3 basis(view.right(), view.up(), view.forward());
    const std::vector<Rect> free = FreeRects(screen);
    const std::vector<glm::vec4>& grounds = islandsSO->grounds();
    islandViews_.assign(grounds.size(), View{});
    for (std::size_t i = 0; i < grounds.size(); ++i) {
        const glm::vec4& g = grounds[i];
        scratch_.clear();
        for (const FramedPlace* place : world().scene().Active<FramedPlace>()) {
            const glm::vec3 p = place->transform().position();
            // A ground packs its smallest x and z into x and y, and its largest x and z into z and
            // w; a place on the border counts as inside.
            if (p.x < g.x || p.x > g.z || p.z < g.y || p.z > g.w) {
                continue;
            }
            for (const glm::vec3 side :
                 {glm::vec3(placeRadius, 0, 0), glm::vec3(0, 0, placeRadius)}) {
                // Four points stand for the place's circle: at x = 10, z = 5 with radius 1.2 they
                // lie at x 11.2 and 8.8, and at z 6.2 and 3.8.
                scratch_.push_back(p + side);
                scratch_.push_back(p - side);
            }
        }
        View best;
        best.distance = std::numeric_limits<float>::max();
        for (const Rect& r : free) {
            // The search range follows the authored depth: a base depth of 20 tries distances from
            // 5 to 160.
            const View v = FitPoints(scratch_, basis, framing.fieldOfView, screen, r,
                                     baseDepth_ * 0.25f, baseDepth_ * 8.0f);
            // Only a strictly closer view replaces the best one, so on a tie the part listed first
            // by FreeRects stays.
            if (v.distance < best.distance) {
                best = v;
            }
        }
        islandViews_[i] = best;
    }
}

void CameraFraming::Describe(engine::scene::FieldsOf<CameraFraming>& f) {
    f.Field("camera", &CameraFraming::camera)
        .Field("follower", &CameraFraming::follower)
        .Field("horizontalExtent", &CameraFraming::horizontalExtent)
        .Field("maxFieldOfView", &CameraFraming::maxFieldOfView)
        .Field("islandsSO", &CameraFraming::islandsSO)
        .Field("placeRadius", &CameraFraming::placeRadius)
        .Field("hud", &CameraFraming::hud)
        .Field("joystick", &CameraFraming::joystick)
        .Field("margin", &CameraFraming::margin)
        .Field("glideSeconds", &CameraFraming::glideSeconds)
        .Field("gates", &CameraFraming::gates)
        .Field("momentSeconds", &CameraFraming::momentSeconds);
}

void CameraFraming::CheckSceneData(engine::scene::DataCheck& check) const {
    if (camera == nullptr) {
        check.Error("camera", "expected the path of the camera to frame");
    }
    if (follower == nullptr) {
        check.Error("follower", "expected the path of the ObjectFollower that moves the camera");
    } else if (follower->followingTransform == nullptr) {
        check.Error("follower", "expected an ObjectFollower that follows the miner");
    }
    // Written as a negated comparison, here and in the checks below, so that NaN is reported as
    // well.
    if (!(horizontalExtent > 0.0f)) {
        check.Error("horizontalExtent", "expected a width above 0 metres");
    }
    if (!(maxFieldOfView > 0.0f && maxFieldOfView < 180.0f)) {
        check.Error("maxFieldOfView", "expected degrees above 0 and below 180");
    }
    if (!(placeRadius >= 0.0f)) {
        check.Error("placeRadius", "expected metres, 0 or more");
    }
    // Update divides by this value, so zero is refused, while momentSeconds may be zero, which
    // leaves the moment out.
    if (!(glideSeconds > 0.0f)) {
        check.Error("glideSeconds", "expected seconds above 0");
    }
    for (std::size_t i = 0; i < gates.size(); ++i) {
        // Puts the entry's index into the message, as in gates[1].bridge.
        const std::string at = "gates[" + std::to_string(i) + "]";
        if (gates[i].gate == nullptr) {
            check.Error(at + ".gate", "expected the path of the gate's ExpandManager");
        }
        if (gates[i].bridge == nullptr) {
            check.Error(at + ".bridge", "expected the path of the bridge the gate opens");
        }
    }
    if (!(momentSeconds >= 0.0f)) {
        check.Error("momentSeconds", "expected seconds, 0 or more");
    }
}
