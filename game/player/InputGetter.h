#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/FieldsFwd.h"

// A general source of pointer and keyboard events, one registered at a time. Each frame it
// raises LeftClickDown (and LeftClickDownAndNotOverUI when the press is not over the UI) when the
// primary pointer went down, LeftClick while it is held or else LeftClickUp when it was released,
// and SpaceDown when the space key went down. No game component relies on it.
class InputGetter : public engine::Component {
public:
    // Each is raised in this component's Update; a handler may do anything an Update may.
    engine::Event<> LeftClickDown{"InputGetter", "LeftClickDown"};
    engine::Event<> LeftClickDownAndNotOverUI{"InputGetter", "LeftClickDownAndNotOverUI"};
    engine::Event<> LeftClick{"InputGetter", "LeftClick"};
    engine::Event<> LeftClickUp{"InputGetter", "LeftClickUp"};
    engine::Event<> SpaceDown{"InputGetter", "SpaceDown"};

    // The registered instance; without one, and unless the game is quitting (its runtime shutting
    // down), it is made from the template named "InputGetter". Null when neither exists.
    static InputGetter* Instance();

    // The pointer in viewport coordinates of the main camera, z = 0.
    glm::vec3 GetMousePosInWorld2D() const;
    // Where a ray from the main camera through the pointer meets a collider on the layers of
    // mousePos3DMask, or (-1, -1, -1) when it meets none.
    glm::vec3 GetMousePosInWorld3D() const;

    static void Describe(engine::scene::FieldsOf<InputGetter>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool PointerOverUI(glm::vec2 position) const;

    std::int32_t mousePos3DMask = -1;  // physics layers, one bit each; -1 is all

    static inline InputGetter* instance_ = nullptr;
};
