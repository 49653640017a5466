#pragma once

#include <string_view>

namespace engine {

// A component on an animator's object that takes the animator's clip events by name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine
