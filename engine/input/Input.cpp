#include "engine/input/Input.h"

#include <glm/common.hpp>

namespace engine {

void Input::SetStick(glm::vec2 value) {
    stick_ = glm::clamp(value, glm::vec2(-1.0f), glm::vec2(1.0f));
}

}  // namespace engine
