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
    // Room for the touching pairs and deliveries of a busy world from the start, so that a
    // new peak in play seldom grows the lists.
    ContactTracker();

    // Detection, once a frame, for the pairs that may have changed (each once, in the order of
    // SortKey): whether they touch now. A start or an end is queued where that differs from before;
    // pairs not named keep what they had.
    void Update(Collider& a, Collider& b, bool touching);
    // Orders pairs as they are delivered: by the serial of the collider that joined first, then
    // of the other.
    static bool InOrder(const Collider& a1, const Collider& b1, const Collider& a2,
                        const Collider& b2);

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
    std::vector<Delivery> queue_;
    bool delivering_ = false;
};

}  // namespace engine
