#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::scene {

// JSON in scene, project and script files nests at most this deep (arrays and objects counted
// alike), so that nothing that walks it can run out of stack.
constexpr std::size_t MAX_JSON_DEPTH = 1024;

// Parses the text of a data file. Refuses, with SceneLoadError naming `label` and the JSON path:
// a syntax error, a number out of range (1e999), a key repeated in one object and nesting deeper
// than MAX_JSON_DEPTH.
nlohmann::json ParseJson(std::string_view text, const std::string& label);

}  // namespace engine::scene
