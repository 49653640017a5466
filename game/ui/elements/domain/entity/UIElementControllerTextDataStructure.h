#pragma once

#include <string>

#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Text;
}

namespace Tessel::uielementcontroller::domain::entity {

// A text label and the tag that game code writes it by.
struct UIElementControllerTextDataStructure {
    std::string Tag;
    engine::ui::Text* Text = nullptr;

    static void Describe(engine::scene::FieldsOf<UIElementControllerTextDataStructure>& f);
};

}  // namespace Tessel::uielementcontroller::domain::entity
