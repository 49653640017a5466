#pragma once

#include "engine/scene/FieldsFwd.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
}

// Where flying icons land: a HUD counter's picture, whose sprite and colour the icons take and
// whose centre they fly to, and the element that punches (a quick scale pop) as each one lands.
struct FlyingIconTarget {
    engine::ui::Image* icon = nullptr;
    engine::Transform* punch = nullptr;
    static void Describe(engine::scene::FieldsOf<FlyingIconTarget>& f);
};
