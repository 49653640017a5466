#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/ui/elements/domain/entity/UIElementControllerImageDataStructure.h"
#include "game/ui/elements/domain/entity/UIElementControllerTextDataStructure.h"

namespace Tessel::uielementcontroller::config {

// The scene's tables of tagged widgets: images written by fill amount and text labels written by
// text. A tag may appear in both; the kind of value written decides which table is searched.
class UIElementControllerCollection : public engine::Component {
public:
    const std::vector<domain::entity::UIElementControllerImageDataStructure>& Images() const {
        return images;
    }
    const std::vector<domain::entity::UIElementControllerTextDataStructure>& Texts() const {
        return texts;
    }

    static void Describe(engine::scene::FieldsOf<UIElementControllerCollection>& f);
    // An entry without its widget is a warning: writing it fails (its writers check that).
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    std::vector<domain::entity::UIElementControllerImageDataStructure> images;
    std::vector<domain::entity::UIElementControllerTextDataStructure> texts;
};

}  // namespace Tessel::uielementcontroller::config
