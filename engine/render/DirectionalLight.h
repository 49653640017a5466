#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class Scene;

// Sunlight shining along its object's forward axis, plus the ambient light that fills shadows.
// The renderer uses the first active one; without one, a default sun from above.
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 0.8f;
    glm::vec3 ambientColor{0.42f, 0.46f, 0.55f};

    // The first light to have become active, from the scene's index, or null.
    static DirectionalLight* FindFirst(Scene& scene);
    static void Describe(scene::FieldsOf<DirectionalLight>& f);
};

}  // namespace engine
