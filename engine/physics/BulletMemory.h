#pragma once

#include <cstddef>

namespace engine {

// Bullet's blocks, taken through its allocation hooks: the small ones (tree nodes, proxies, pair
// records) are kept in free lists by size when Bullet frees them and handed out again, so that
// colliders that start or stop moving, or are taken from and returned to a pool, do not reach the
// heap in steady play; a list that runs dry is refilled with as many blocks as its size has made
// so far, in one slab. Larger blocks come and go as usual. Installed before the first collision
// world is made; the physics is single-threaded, like the rest of the engine.
class BulletMemory {
public:
    // Installs the hooks once; later calls do nothing.
    static void Install();
    // Makes room now for `count` more small blocks of `size` bytes (each a reservation on top of
    // the earlier ones), for objects that will be made later in play. Sizes too big for the free
    // lists are ignored.
    static void Reserve(std::size_t size, std::size_t count);
    // Small blocks made so far (cut from slabs, never given back).
    static std::size_t smallBlocksMade();
};

}  // namespace engine
