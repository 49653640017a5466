#pragma once

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine::physics {

// Bullet's box, resized in place to any half extents (zero included) without being rebuilt, so
// that a scaling object costs no allocation.
class SizedBoxShape : public btBoxShape {
public:
    SizedBoxShape() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}

    void Resize(const btVector3& halfExtents);
};

}  // namespace engine::physics
