#pragma once

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine::physics {

// Bullet's capsule along any axis (0 x, 1 y, 2 z), resized in place without being rebuilt.
class SizedCapsuleShape : public btCapsuleShape {
public:
    SizedCapsuleShape() { Resize(0.5f, 0.5f, 1); }

    // `halfHeight` is half the length of the straight part, between the centres of the caps.
    void Resize(btScalar radius, btScalar halfHeight, int axis);
};

}  // namespace engine::physics
