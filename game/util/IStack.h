#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Collider;
}

// A pile of objects, last in first out, each standing on the one below.
class IStack {
public:
    virtual ~IStack() = default;

    // Puts the collider's object on top of the pile.
    virtual void Push(engine::Collider* collider) = 0;
    // Takes the top object off the pile, leaves it at `position` in the world and returns its
    // collider. Popping an empty pile is an error (std::out_of_range).
    virtual engine::Collider* Pop(glm::vec3 position) = 0;
    // How many objects are on the pile.
    virtual int Count() const = 0;

protected:
    IStack() = default;
    IStack(const IStack&) = delete;
    IStack& operator=(const IStack&) = delete;
};
