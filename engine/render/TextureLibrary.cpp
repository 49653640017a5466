/*
 * Finds a texture's index by binary search, which needs Names() sorted; an absent name lands on a
 * neighbour or the end, hence the equality test.
 */
#include "engine/render/TextureLibrary.h"

#include <algorithm>

namespace engine {

int TextureLibrary::IndexOf(std::string_view name) {
    const auto names = Names();
    const auto found = std::lower_bound(names.begin(), names.end(), name);
    return found != names.end() && *found == name ? static_cast<int>(found - names.begin()) : -1;
}

}  // namespace engine
