#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Enum.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

// The procedural low-poly shapes scene data can name. Each fits the box `size` (width along x,
// height along y, depth along z):
//   box, cylinder, sphere, gem  centred on the origin;
//   cabochon, crystal, cushion  gems told apart by outline, centred on the origin: a dome round
//                               from above, a tall six-sided point, a square cut;
//   plane, water                flat at y = 0; a plane is always an 11 x 11 vertex grid, row by
//                               row from -z to +z, each row from -x to +x;
//   island                      a plateau whose grassy top is at y = 0, cliffs down to -height;
//   rock                        a boulder standing on y = 0;
//   pickaxe, goldPickaxe        the grip at the origin, the handle up along +y, the head across x.
GEM_ENUM(MeshShape, box, cylinder, sphere, plane, water, island, rock, gem, cabochon, crystal,
         cushion, pickaxe, goldPickaxe)

// A shape with its parameters: what a mesh filter shows, and what can be put on one at run time.
struct MeshDescription {
    MeshShape shape = MeshShape::box;
    glm::vec3 size{1.0f};
    // Sides of round shapes, cells of water, facets of islands and rocks; 0 takes the shape's own.
    std::int32_t segments = 0;
    // Varies the outline of islands and rocks, so that two rocks need not look alike.
    std::int32_t seed = 0;

    bool operator==(const MeshDescription&) const = default;
    static void Describe(scene::FieldsOf<MeshDescription>& f);
};

}  // namespace engine
