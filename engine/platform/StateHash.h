#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Runtime;

// A hash of the game's state as `gemisles sim --state` reports it (HeadlessRunner::State), less
// the members `unhashed` names (JSON pointers): the same frames of the same game give the same
// hash on every run and machine.
std::uint64_t StateHash(Runtime& runtime, const std::vector<std::string>& unhashed);

}  // namespace engine
