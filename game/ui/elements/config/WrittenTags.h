#pragma once

#include <span>
#include <string_view>

namespace engine {
class Component;
}
namespace engine::scene {
class DataCheck;
}

namespace Tessel::uielementcontroller::config {

// Whether a key written by game code finds an entry's tag: ordinal comparison ignoring the case
// of the letters A-Z; every other byte must be equal.
bool SameTag(std::string_view a, std::string_view b);

// For a component that writes values by tag: reports at its path each tag of `texts` (or
// `images`) that no UIElementControllerCollection of its scene carries in that table, so that a
// misspelt or missing entry stops the load rather than the first write. Walks the scene once; a
// scene without any collection (a template's prototype) is left to the composition.
void CheckWrittenTags(engine::scene::DataCheck& check, const engine::Component& writer,
                      std::span<const std::string_view> texts,
                      std::span<const std::string_view> images);

}  // namespace Tessel::uielementcontroller::config
