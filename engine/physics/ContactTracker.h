#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Collider;

// The book of contacts: which pairs of colliders touch, and the starts and ends not yet told to
// the contact handlers. Every delivered start is followed by exactly one delivered end, whether
// the pair moves apart or one of its colliders leaves the world; pairs are kept and delivered in
// the order the colliders joined the world, so runs repeat exactly.
class ContactTracker {
public:
    // Detection, once a frame: the pairs touching now, each once, in any order.
    void BeginDetection();
    void AddTouching(Collider& a, Collider& b);
    // Compares them with the pairs touching before and queues the starts and ends.
    void EndDetection();

    // Tells every queued start and end to the active contact handlers on both objects. Handlers
    // may change the scene; the ends of a collider that leaves the world meanwhile are told at the
    // next step, and its starts not yet told are dropped.
    void Deliver();

    // A collider left the world: its contacts end (the ends of delivered starts are queued).
    void Left(const Collider& collider);
    // A collider is being freed: nothing that names it may be kept or delivered.
    void Forget(const Collider& collider);

    std::size_t touchingCount() const { return touching_.size(); }

private:
    struct Pair {
        Collider* a;  // the one that joined the world first
        Collider* b;
        bool started = false;  // its start was delivered
    };
    enum class Kind { Start, End };
    struct Delivery {
        Kind kind;
        Collider* a;
        Collider* b;
    };

    static bool Before(const Pair& x, const Pair& y);
    // Keeps each collider's count of the touching pairs that name it.
    static void Count(const Pair& pair, int change);
    Pair* FindTouching(const Collider* a, const Collider* b);
    static void Tell(Kind kind, Collider& self, Collider& other);

    std::vector<Pair> touching_;  // sorted by Before
    std::vector<Pair> found_;     // this frame's detection
    std::vector<Pair> previous_;  // kept for its capacity
    std::vector<Delivery> queue_;
    bool delivering_ = false;
};

}  // namespace engine
