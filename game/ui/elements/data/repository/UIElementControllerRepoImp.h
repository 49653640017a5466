#pragma once

#include "game/ui/elements/domain/repository/UIElementControllerRepo.h"

namespace Tessel::uielementcontroller::config {
class UIElementControllerCollection;
}

namespace Tessel::uielementcontroller::data::repository {

// Writes the widget of a tag: a linear search of one table of the collection, no index kept.
// Every write goes to the trace as {"kind": "ui.text" or "ui.fill", "tag": ..., "value": ...}
// with the entry's own tag and the value the widget holds afterwards.
class UIElementControllerRepoImp : public domain::repository::UIElementControllerRepo {
public:
    // Filled by the installer after construction.
    config::UIElementControllerCollection* collection = nullptr;

    void SetValue(std::string_view key, std::string_view value) override;
    void SetValue(std::string_view key, float value) override;
};

}  // namespace Tessel::uielementcontroller::data::repository
