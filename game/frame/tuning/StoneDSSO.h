#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"
#include "game/frame/Enums.h"

namespace engine::scene {
class Template;
}  // namespace engine::scene

// The description of one stone kind (a tuning record despite its name): its coin value at the
// exchange and the pool tag its loose stones are kept under.
class StoneDSSO : public engine::Record {
public:
    std::string Tag;
    StoneType stoneType = StoneType::JSP;
    std::string FormulaName;
    int Value = 0;  // coins one stone sells for at the exchange
    const engine::scene::Template* ModelTemplate = nullptr;
    glm::vec4 Color{0.0f};  // RGBA, each 0..1; not read by the game
    PoolObjectTag poolObjectTag = PoolObjectTag::StoneLoot_JSP;

    static void Describe(engine::scene::FieldsOf<StoneDSSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;
};
