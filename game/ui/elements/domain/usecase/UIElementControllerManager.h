#pragma once

#include <string_view>

namespace Tessel::uielementcontroller::domain::usecase {

// The use-case layer of the element binding library.
// Tags match ignoring letter case; the first entry of the matching table wins. A tag with no
// entry throws InvalidOperationError and changes nothing.
class UIElementControllerManager {
public:
    virtual ~UIElementControllerManager() = default;
    // Sets the text of the label tagged `key`.
    virtual void SetValue(std::string_view key, std::string_view value) = 0;
    // Sets the fill amount of the image tagged `key`; the image keeps it within [0, 1].
    virtual void SetValue(std::string_view key, float value) = 0;
};

}  // namespace Tessel::uielementcontroller::domain::usecase
