#pragma once

#include <string>

#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Image;
}

namespace Tessel::uielementcontroller::domain::entity {

// An image drawn with a fill amount (a bar, a ring) and the tag that game code writes it by.
struct UIElementControllerImageDataStructure {
    std::string Tag;
    engine::ui::Image* Image = nullptr;

    static void Describe(engine::scene::FieldsOf<UIElementControllerImageDataStructure>& f);
};

}  // namespace Tessel::uielementcontroller::domain::entity
