/*
 * Turns the frame's input into events and keeps one instance reachable through a static pointer.
 * Instance() hands out that pointer or instantiates a template, whose Awake fills it; OnDestroy
 * clears it again. Update polls the world's input and raises the events, while the two position
 * queries read the pointer on demand and keep no state.
 */
#include "game/player/InputGetter.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/UISystem.h"
#include "game/util/OrrUtils.h"

void InputGetter::Describe(engine::scene::FieldsOf<InputGetter>& f) {
    f.Field("mousePos3DMask", &InputGetter::mousePos3DMask);
}

InputGetter* InputGetter::Instance() {
    if (instance_ != nullptr) {
        return instance_;
    }
    engine::Scene* scene = engine::Scene::Active();
    auto* runtime = scene != nullptr ? scene->world().Find<engine::Runtime>() : nullptr;
    if (runtime == nullptr || runtime->quitting()) {
        return nullptr;
    }
    if (const auto* tpl = runtime->FindTemplate("InputGetter")) {
        // Its Awake registers it.
        tpl->Instantiate(nullptr);
    }
    return instance_;
}

// The first instance to wake keeps the registration; a later one asks for its own object to be
// destroyed and leaves the pointer alone.
void InputGetter::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        world().scene().Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void InputGetter::OnDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the first one's registration.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

bool InputGetter::PointerOverUI(glm::vec2 position) const {
    const auto* ui = world().Find<engine::ui::UISystem>();
    return ui != nullptr && ui->IsPointerOverUI(position);
}

void InputGetter::Update() {
    // A world that no runtime runs has no input, and so nothing to raise.
    const auto* provided = world().Find<engine::Input>();
    if (provided == nullptr) {
        return;
    }
    const engine::Input& input = *provided;
    if (input.pointerWentDown()) {
        LeftClickDown.Raise();
        if (!PointerOverUI(input.pointerPosition())) {
            LeftClickDownAndNotOverUI.Raise();
        }
    }
    // Held wins over released, so one frame raises at most one of the two; a press raises
    // LeftClickDown before either.
    if (input.pointerHeld()) {
        LeftClick.Raise();
    } else if (input.pointerWentUp()) {
        LeftClickUp.Raise();
    }
    if (input.KeyWentDown(engine::Key::Space)) {
        SpaceDown.Raise();
    }
}

glm::vec3 InputGetter::GetMousePosInWorld2D() const {
    const auto* input = world().Find<engine::Input>();
    if (input == nullptr) {
        return glm::vec3(0.0f);
    }
    glm::vec3 p =
        engine::Camera::ScreenToViewportPoint(input->pointerPosition(), input->screenSize());
    p.z = 0.0f;
    return p;
}

glm::vec3 InputGetter::GetMousePosInWorld3D() const {
    const glm::vec3 none(-1.0f);
    const engine::Camera* camera = OrrUtils::Camera();
    const auto* physics = world().Find<engine::PhysicsWorld>();
    const auto* input = world().Find<engine::Input>();
    // Missing input becomes a zero size, so the test below covers it as well as the divisions by
    // size.
    const glm::vec2 size = input != nullptr ? input->screenSize() : glm::vec2(0.0f);
    if (camera == nullptr || physics == nullptr || size.x <= 0.0f || size.y <= 0.0f) {
        return none;
    }
    // Unproject the pointer at the near and far planes to get the ray.
    const glm::vec2 pointer = input->pointerPosition();
    // Maps pixels to -1..1 and flips y: on an 800 x 600 screen, (200, 150) gives (-0.5, 0.5).
    const glm::vec2 ndc(2.0f * pointer.x / size.x - 1.0f, 1.0f - 2.0f * pointer.y / size.y);
    const glm::mat4 inverse =
        glm::inverse(camera->ProjectionMatrix(size.x / size.y) * camera->ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    // After the inverse projection w is generally not 1; dividing by it gives real world points,
    // without which the ray would be wrong.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const glm::vec3 direction = glm::vec3(farPoint - nearPoint);
    const auto hit = physics->Raycast(glm::vec3(nearPoint), direction,
                                      engine::PhysicsWorld::MAX_RAY_DISTANCE, mousePos3DMask);
    return hit ? hit->point : none;
}
