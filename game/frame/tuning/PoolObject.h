#pragma once

#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine::scene {
class Template;
}  // namespace engine::scene

// One pooled kind: the template the pool copies and how many copies it makes at start.
struct PoolObject {
    PoolObjectTag tag = PoolObjectTag::StoneLoot_JSP;
    const engine::scene::Template* template_ = nullptr;
    int initialSize = 0;  // copies
    static void Describe(engine::scene::FieldsOf<PoolObject>& f);
};
