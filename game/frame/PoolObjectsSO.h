#pragma once

#include <vector>

#include "engine/scene/Record.h"
#include "game/frame/Enums.h"

namespace engine::scene {
template <class T>
class FieldsOf;
class Template;
}  // namespace engine::scene

// One pooled kind: the template the pool copies and how many copies it makes at start.
struct PoolObject {
    PoolObjectTag tag = PoolObjectTag::StoneLoot_JSP;
    const engine::scene::Template* template_ = nullptr;
    int initialSize = 0;
    static void Describe(engine::scene::FieldsOf<PoolObject>& f);
};

// The kinds the object pool keeps; every tag appears once.
class PoolObjectsSO : public engine::Record {
public:
    const std::vector<PoolObject>& PoolObjects() const { return poolObjects_; }
    static void Describe(engine::scene::FieldsOf<PoolObjectsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<PoolObject> poolObjects_;
};
