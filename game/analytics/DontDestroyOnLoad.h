#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// Keeps its object (a root object) alive across scene loads, once: the first of its kind in a
// running game stays, and a later one destroys its own object as soon as it is created (before
// any of that object's start steps run), so that the kept object stays the only one.
class DontDestroyOnLoad : public engine::Component {
protected:
    void Awake() override;

private:
    // The first of its kind, never cleared. It counts only in the world it was made in (a game
    // runs one world, whose scene serial stays through scene loads; tests run many), since a
    // world that ends frees its objects without telling them.
    static inline DontDestroyOnLoad* instance = nullptr;
    static inline std::uint64_t instanceScene = 0;
};
