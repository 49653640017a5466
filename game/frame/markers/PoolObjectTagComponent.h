/*
 * Holds one PoolObjectTag, readable through a const getter with no public setter; it is
 * StoneLoot_JSP until something replaces it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

// A pooled object's kind.
class PoolObjectTagComponent : public engine::Component {
public:
    PoolObjectTag poolObjectTag() const { return poolObjectTag_; }
    static void Describe(engine::scene::FieldsOf<PoolObjectTagComponent>& f);

private:
    PoolObjectTag poolObjectTag_ = PoolObjectTag::StoneLoot_JSP;
};
