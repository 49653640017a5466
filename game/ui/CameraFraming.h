#pragma once

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/ui/Rect.h"
#include "game/frame/Enums.h"

namespace engine {
class Camera;
class Input;
class Transform;
}  // namespace engine
namespace engine::ui {
class Joystick;
class RectTransform;
}  // namespace engine::ui

class ExpandManager;
class IslandsSO;
class ObjectFollower;

// A gate and the bridge it opens, as the camera shows them.
struct FramedGate {
    ExpandManager* gate = nullptr;
    engine::Transform* bridge = nullptr;
    static void Describe(engine::scene::FieldsOf<FramedGate>& f);
};

// Frames the island the miner stands on so that every place to use there shows where the HUD and
// the resting joystick leave the screen free, on a screen of any shape. `islandsSO` holds the
// islands' grounds; what must show are the places marked FramedPlace (pads, gate prices, stalls,
// rocks), each counted `placeRadius` metres around its point. While the miner is on an island the
// camera looks at that island, from as close as lets all its places show; on a bridge it follows
// the miner at the last island's distance; between the two it glides. Its vertical field of view
// widens for a narrow screen first (up to `maxFieldOfView`), as far as `horizontalExtent` metres
// across need. The views are worked out when the screen's size or the marked places change, not
// every frame. When one of `gates` is paid off in play, the camera glides to its bridge, stays
// there until `momentSeconds` of game time have passed since the gate opened, and glides back;
// the world goes on meanwhile, and a touch, a key or the miner moving ends the moment at once,
// the camera back on the miner's island. Without islands the follower keeps the miner in view,
// pulled back as far as the width needs; without a screen (the headless runner) the camera stays
// as authored.
class CameraFraming : public engine::Component {
public:
    // How to frame: the vertical field of view in degrees and the factor on the follow distance.
    struct Framing {
        float fieldOfView = 60.0f;
        float distanceScale = 1.0f;
    };
    // The framing that shows `extent` metres across at `depth` metres ahead (along the view) on a
    // screen of `aspect` (width / height), from an authored field of `fieldOfView` degrees.
    static Framing Fit(float fieldOfView, float maxFieldOfView, float extent, float depth,
                       float aspect);

    // Where a camera looks from: at `lookAt` on the ground from `distance` metres back along its
    // view.
    struct View {
        glm::vec3 lookAt{0.0f};
        float distance = 0.0f;
    };
    // The closest view, with the camera turned as `basis` says (its right, up and forward) and a
    // vertical field of `fieldOfView` degrees, from which every one of `points` shows inside
    // `free` on a screen of `screen` pixels (y down). No closer than `nearest` metres, no further
    // than `furthest` (then as close to fitting as that allows).
    static View FitPoints(std::span<const glm::vec3> points, const glm::mat3& basis,
                          float fieldOfView, glm::vec2 screen, engine::ui::Rect free, float nearest,
                          float furthest);

    // Whether the camera is showing a bridge just opened.
    bool InMoment() const { return momentLeft_ > 0.0f; }
    void ExpandManager_OnGateOpened(ExpandType type);

    static void Describe(engine::scene::FieldsOf<CameraFraming>& f);
    // The camera and the follower must be named, the extent above 0, the widest field of view
    // between 0 and 180 degrees (a camera's own wider field is kept), the radius not negative,
    // every gate with its bridge, the moment's seconds not negative.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FrameFor(glm::vec2 screen);
    // The parts of the screen the HUD and the resting joystick leave free, to choose from.
    std::vector<engine::ui::Rect> FreeRects(glm::vec2 screen) const;
    // The island the ground point `at` is on, the current one first; -1 for none.
    int IslandAt(glm::vec3 at) const;
    void PlaceCamera(const View& view);
    // Whether the player took over during a moment: a press, a key or the miner moving.
    bool TookOver(const engine::Input& input, glm::vec3 miner) const;

    engine::Camera* camera = nullptr;
    ObjectFollower* follower = nullptr;
    float horizontalExtent = 16.0f;  // metres of width the view takes in at the base depth
    float maxFieldOfView = 60.0f;    // degrees, vertical
    const IslandsSO* islandsSO = nullptr;
    // Metres around each place's point that show too (a pad's half width, a label's).
    float placeRadius = 1.2f;
    // The HUD's elements along the top of the screen, and the joystick, which the places avoid.
    std::vector<engine::ui::RectTransform*> hud;
    engine::ui::Joystick* joystick = nullptr;
    // Pixels kept between a place and an edge of the free part, at a 1080-pixel short side.
    float margin = 16.0f;
    // Seconds of game time in which a glide to a new view covers about two thirds of its way.
    float glideSeconds = 0.35f;
    std::vector<FramedGate> gates;
    // Seconds of game time from a gate's opening until the camera glides back from its bridge.
    float momentSeconds = 1.3f;

    // As authored, read at start.
    float baseFieldOfView_ = 60.0f;
    glm::vec3 baseOffset_{0.0f};
    float baseDepth_ = 0.0f;
    float baseFogStart_ = 0.0f;
    float baseFogEnd_ = 0.0f;
    glm::vec2 framedFor_{0.0f};
    std::uint64_t placesVersion_ = 0;
    std::vector<View> islandViews_;
    // The view the camera shows now, gliding towards the target, and the island it frames.
    View shown_;
    bool placed_ = false;
    int island_ = -1;
    int lastIsland_ = 0;
    std::vector<glm::vec3> scratch_;
    // The bridge shown while a moment lasts, the game seconds it has left and where the miner
    // stood when it began.
    View momentView_;
    float momentLeft_ = 0.0f;
    glm::vec3 momentMiner_{0.0f};
};
