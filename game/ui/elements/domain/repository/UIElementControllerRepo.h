#pragma once

#include <string_view>

namespace Tessel::uielementcontroller::domain::repository {

// The repository layer: finds the widget of a tag in the scene's collection and writes it.
// Tags match ignoring letter case; the first entry of the matching table wins. A tag with no
// entry throws InvalidOperationError and changes nothing.
class UIElementControllerRepo {
public:
    virtual ~UIElementControllerRepo() = default;
    // Sets the text of the label tagged `key`.
    virtual void SetValue(std::string_view key, std::string_view value) = 0;
    // Sets the fill amount of the image tagged `key`; the image keeps it within [0, 1].
    virtual void SetValue(std::string_view key, float value) = 0;
};

}  // namespace Tessel::uielementcontroller::domain::repository
