/*
 * Labels an object with its pool kind, which the scene data sets and other code reads through a
 * getter.
 */
#pragma once

#include "engine/core/Component.h"
#include "game/frame/Enums.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

// A pooled object's kind.
class PoolObjectTagComponent : public engine::Component {
public:
    PoolObjectTag poolObjectTag() const { return poolObjectTag_; }
    static void Describe(engine::scene::FieldsOf<PoolObjectTagComponent>& f);

private:
    // Held until the scene data sets another kind.
    PoolObjectTag poolObjectTag_ = PoolObjectTag::StoneLoot_JSP;
};
