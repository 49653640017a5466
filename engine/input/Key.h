#pragma once

#include <cstdint>

namespace engine {

// The keys the game reads. The window maps its key codes onto these; others are ignored.
enum class Key : std::uint8_t { W, A, S, D, Up, Down, Left, Right, Space, Escape, F3, Count };

}  // namespace engine
