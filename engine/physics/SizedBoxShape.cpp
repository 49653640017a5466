#include "engine/physics/SizedBoxShape.h"

#include <BulletCollision/CollisionShapes/btCollisionMargin.h>

#include <algorithm>

namespace engine::physics {

void SizedBoxShape::Resize(const btVector3& halfExtents) {
    // As Bullet's own constructor does: the margin lies inside the box, at most a tenth of its
    // thinnest half extent, so the box's surface is exactly where its extents say.
    const btScalar thinnest = halfExtents[halfExtents.minAxis()];
    const btScalar margin = std::min(btScalar(CONVEX_DISTANCE_MARGIN), thinnest * btScalar(0.1));
    btConvexInternalShape::setMargin(margin);
    m_implicitShapeDimensions = halfExtents - btVector3(margin, margin, margin);
}

}  // namespace engine::physics
