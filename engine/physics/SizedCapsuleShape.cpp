#include "engine/physics/SizedCapsuleShape.h"

namespace engine::physics {

void SizedCapsuleShape::Resize(btScalar radius, btScalar halfHeight, int axis) {
    // Bullet's capsule is its straight segment grown by a margin equal to the radius.
    m_upAxis = axis;
    m_collisionMargin = radius;
    m_implicitShapeDimensions.setValue(radius, radius, radius);
    m_implicitShapeDimensions[axis] = halfHeight;
}

}  // namespace engine::physics
