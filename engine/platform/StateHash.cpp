#include "engine/platform/StateHash.h"

#include <nlohmann/json.hpp>

#include "engine/platform/HeadlessRunner.h"

namespace engine {

std::uint64_t StateHash(Runtime& runtime, const std::vector<std::string>& unhashed) {
    nlohmann::json state = HeadlessRunner::State(runtime);
    for (const std::string& path : unhashed) {
        const nlohmann::json::json_pointer pointer(path);
        if (state.contains(pointer)) {
            state.at(pointer.parent_pointer()).erase(pointer.back());
        }
    }
    // FNV-1a over the compact text, whose numbers print the same wherever they are printed.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : state.dump()) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

}  // namespace engine
