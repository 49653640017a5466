/*
 * Turns per-pair touching reports into start and end calls on the contact handlers of both
 * objects. Update keeps a list of touching pairs sorted by serial and queues each change, and
 * Deliver later empties the queue in order, so handlers run apart from detection. A pair's started
 * flag records that its start was told, and an end is queued only for such pairs. Left drops a
 * collider's pairs and queues their ends, while Forget erases every trace of a collider, queued
 * calls included.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandler.h"

namespace engine {
namespace {

constexpr std::size_t PAIR_ROOM = 512;

}  // namespace

ContactTracker::ContactTracker() {
    touching_.reserve(PAIR_ROOM);
    queue_.reserve(PAIR_ROOM);
}

// Argument order within a pair does not matter: serials (7, 3) against (3, 9) tie on 3, then 7 < 9
// makes the first pair come earlier.
bool ContactTracker::InOrder(const Collider& a1, const Collider& b1, const Collider& a2,
                             const Collider& b2) {
    const auto first1 = std::min(a1.serial_, b1.serial_);
    const auto first2 = std::min(a2.serial_, b2.serial_);
    if (first1 != first2) {
        return first1 < first2;
    }
    return std::max(a1.serial_, b1.serial_) < std::max(a2.serial_, b2.serial_);
}

bool ContactTracker::Before(const Pair& x, const Pair& y) {
    if (x.a->serial_ != y.a->serial_) {
        return x.a->serial_ < y.a->serial_;
    }
    return x.b->serial_ < y.b->serial_;
}

// Must accompany every insertion into and removal from touching_, since Left and Forget skip their
// search when the count is 0.
void ContactTracker::Count(const Pair& pair, int change) {
    pair.a->contactCount_ += change;
    pair.b->contactCount_ += change;
}

void ContactTracker::Update(Collider& a, Collider& b, bool touching) {
    // The lower serial goes first, so serials 5 and 2 give the same key as 2 and 5, as the binary
    // searches require.
    const Pair key = b.serial_ < a.serial_ ? Pair{&b, &a} : Pair{&a, &b};
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key, Before);
    const bool was = it != touching_.end() && it->a == key.a && it->b == key.b;
    if (touching && !was) {
        touching_.insert(it, key);
        Count(key, +1);
        queue_.push_back({Kind::Start, key.a, key.b});
    } else if (!touching && was) {
        // A pair that parts before its start was told ends silently; its queued start finds no
        // pair in Deliver.
        if (it->started) {
            queue_.push_back({Kind::End, key.a, key.b});
        }
        Count(*it, -1);
        touching_.erase(it);
    }
}

ContactTracker::Pair* ContactTracker::FindTouching(const Collider* a, const Collider* b) {
    const Pair key{const_cast<Collider*>(a), const_cast<Collider*>(b)};
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key, Before);
    if (it == touching_.end() || it->a != a || it->b != b) {
        return nullptr;
    }
    return &*it;
}

void ContactTracker::Tell(Kind kind, Collider& self, Collider& other) {
    SceneObject& object = self.gameObject();
    // By index: a handler may add components to its object.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        auto* handler = dynamic_cast<ContactHandler*>(&component);
        if (handler == nullptr || !component.isActiveAndEnabled()) {
            continue;
        }
        if (kind == Kind::Start) {
            handler->OnContactEnter(other);
        } else {
            handler->OnContactExit(other);
        }
    }
}

void ContactTracker::Deliver() {
    // What the handlers cause (ends of colliders they take away) is queued behind and told at the
    // next step, like every other change they make.
    const std::size_t count = queue_.size();
    delivering_ = true;
    std::size_t i = 0;
    try {
        for (; i < count; ++i) {
            // A copy, because handlers can make the queue grow and move its elements.
            const Delivery d = queue_[i];
            if (d.a == nullptr) {
                continue;  // a collider that was freed
            }
            if (d.kind == Kind::Start) {
                Pair* pair = FindTouching(d.a, d.b);
                if (pair == nullptr || pair->started) {
                    continue;  // one of them left before its start was told
                }
                // Set before the handlers run, so that if one takes a collider away, Left sees a
                // told start and queues the end.
                pair->started = true;
            }
            Tell(d.kind, *d.a, *d.b);
            Tell(d.kind, *d.b, *d.a);
        }
    } catch (...) {
        // Game errors propagate; what was told stays told.
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(i + 1));
        delivering_ = false;
        throw;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    delivering_ = false;
}

void ContactTracker::Left(const Collider& collider) {
    // Pooled objects come and go many times a second, mostly touching nothing.
    if (collider.contactCount_ == 0) {
        return;
    }
    std::erase_if(touching_, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider) {
            return false;
        }
        if (p.started) {
            queue_.push_back({Kind::End, p.a, p.b});
        }
        Count(p, -1);
        return true;
    });
}

void ContactTracker::Forget(const Collider& collider) {
    if (collider.contactCount_ != 0) {
        std::erase_if(touching_, [&](const Pair& p) {
            if (p.a != &collider && p.b != &collider) {
                return false;
            }
            Count(p, -1);
            return true;
        });
    }
    for (Delivery& d : queue_) {
        if (d.a == &collider || d.b == &collider) {
            // Blanked first, not erased, because a running Deliver relies on its index and count;
            // it skips blank entries.
            d.a = nullptr;
            d.b = nullptr;
        }
    }
    if (!delivering_) {
        // During delivery the blanks stay until Deliver trims the queue.
        std::erase_if(queue_, [](const Delivery& d) { return d.a == nullptr; });
    }
}

}  // namespace engine
