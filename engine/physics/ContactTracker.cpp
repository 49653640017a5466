/*
 * Turns each step's touching pairs into start and end events for the contact handlers. The physics
 * world calls BeginDetection, AddTouching for each pair, EndDetection and then Deliver.
 * EndDetection compares the new pairs with touching_ and fills queue_, which Deliver works
 * through. Left and Forget may cut in at other times, even from a handler during Deliver.
 * touching_ must stay sorted by Before, and the colliders' contact counts must change along with
 * it.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactHandler.h"

namespace engine {

bool ContactTracker::Before(const Pair& x, const Pair& y) {
    if (x.a->serial_ != y.a->serial_) {
        return x.a->serial_ < y.a->serial_;
    }
    return x.b->serial_ < y.b->serial_;
}

void ContactTracker::BeginDetection() {
    found_.clear();
}

void ContactTracker::Count(const Pair& pair, int change) {
    pair.a->contactCount_ += change;
    pair.b->contactCount_ += change;
}

void ContactTracker::AddTouching(Collider& a, Collider& b) {
    // The lower serial goes first, so a pair has one form whichever way round it is reported, and
    // repeats end up side by side after sorting.
    if (b.serial_ < a.serial_) {
        found_.push_back({&b, &a});
    } else {
        found_.push_back({&a, &b});
    }
}

void ContactTracker::EndDetection() {
    std::sort(found_.begin(), found_.end(), Before);
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
                 found_.end());

    previous_.swap(touching_);
    touching_.clear();
    auto old = previous_.begin();
    auto now = found_.begin();
    // Merges two sorted lists in one pass. With old pairs (1,2), (1,4) and new pairs (1,4), (2,3),
    // by serial, it ends (1,2), keeps (1,4) and starts (2,3). Taking the smaller pair each time
    // also leaves touching_ sorted.
    while (old != previous_.end() || now != found_.end()) {
        if (now == found_.end() || (old != previous_.end() && Before(*old, *now))) {
            // An end is told only if its start was, so handlers never hear of an end alone.
            if (old->started) {
                queue_.push_back({Kind::End, old->a, old->b});
            }
            Count(*old, -1);
            ++old;
        } else if (old == previous_.end() || Before(*now, *old)) {
            touching_.push_back(*now);
            Count(*now, +1);
            queue_.push_back({Kind::Start, now->a, now->b});
            ++now;
        } else {
            // The old entry is kept, not the new one, because it carries the started flag.
            touching_.push_back(*old);
            ++old;
            ++now;
        }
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
            // A copy, since a handler can make queue_ grow and move its entries.
            const Delivery d = queue_[i];
            if (d.a == nullptr) {
                continue;  // a collider that was freed
            }
            if (d.kind == Kind::Start) {
                Pair* pair = FindTouching(d.a, d.b);
                if (pair == nullptr || pair->started) {
                    continue;  // one of them left before its start was told
                }
                // Set before any handler runs: if one takes a collider away, Left must see the
                // start as told and queue its end. The pointer must not be used after that, as
                // touching_ may have changed.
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
    // Unlike Left, this queues no ends, since they would name a collider about to be freed.
    // Entries are blanked first and erased only outside Deliver, whose index and count rely on
    // queue_ keeping its places.
    for (Delivery& d : queue_) {
        if (d.a == &collider || d.b == &collider) {
            d.a = nullptr;
            d.b = nullptr;
        }
    }
    if (!delivering_) {
        std::erase_if(queue_, [](const Delivery& d) { return d.a == nullptr; });
    }
}

}  // namespace engine
