/*
 * Keeps one list of active components per requested type, with each component remembering its slot
 * in each list it is in, so removal needs no search through the list. A list's id is its position
 * in lists_, and lists are never removed, so ids stored in memberships stay valid. Added and
 * Removed keep the lists current, while ListOf fills a list that is first asked for later.
 */
#include "engine/core/ComponentIndex.h"

#include <cassert>

namespace engine {

ComponentIndex::ComponentIndex() = default;
ComponentIndex::~ComponentIndex() = default;

ComponentIndex::List& ComponentIndex::ListOf(std::type_index type, AcceptFn accepts) {
    if (auto it = listOfType_.find(type); it != listOfType_.end()) {
        return *lists_[it->second];
    }
    const auto id = static_cast<std::uint16_t>(lists_.size());
    lists_.push_back(std::make_unique<List>(List{type, accepts, {}, 0}));
    listOfType_.emplace(type, id);
    // Components already active join the new list, in the order the scene keeps them.
    if (active_ != nullptr) {
        for (Component* c : *active_) {
            if (c->isActiveAndEnabled()) {
                // Components already in older lists gain only the new one, because InsertMissing
                // resumes at indexedIn_.
                InsertMissing(*c, MembershipOf(*c));
            }
        }
    }
    return *lists_[id];
}

IndexMembership& ComponentIndex::MembershipOf(Component& c) {
    IndexMembership* m = c.membership_;
    if (m == nullptr) {
        // The cached pointer survives later insertions, since an unordered_map does not move its
        // elements when it grows.
        m = &memberships_[std::type_index(typeid(c))];
        c.membership_ = m;
    }
    // Resumes where the last check ended: a type checked against 3 lists tests only the fourth
    // when that appears.
    for (; m->listsChecked < lists_.size(); ++m->listsChecked) {
        if (lists_[m->listsChecked]->accepts(c)) {
            assert(m->lists.size() < Component::MAX_INDEX_LISTS &&
                   "a component type belongs to more indexed lists than a component can hold");
            m->lists.push_back(static_cast<std::uint16_t>(m->listsChecked));
        }
    }
    return *m;
}

void ComponentIndex::InsertMissing(Component& c, const IndexMembership& membership) {
    // indexedIn_ counts the lists already joined, so a second call adds no duplicates.
    for (; c.indexedIn_ < membership.lists.size(); ++c.indexedIn_) {
        List& list = *lists_[membership.lists[c.indexedIn_]];
        c.indexSlots_[c.indexedIn_] = static_cast<std::uint32_t>(list.items.size());
        list.items.push_back(&c);
        ++list.version;
    }
}

void ComponentIndex::Added(Component& c) {
    InsertMissing(c, MembershipOf(c));
}

void ComponentIndex::Removed(Component& c) {
    const IndexMembership& membership = *c.membership_;
    for (std::size_t k = 0; k < c.indexedIn_; ++k) {
        const std::uint16_t id = membership.lists[k];
        List& list = *lists_[id];
        const std::uint32_t slot = c.indexSlots_[k];
        Component* last = list.items.back();
        // Fills the gap with the last entry: removing A from [A, B, C] leaves [C, B], and C's
        // stored slot must change from 2 to 0.
        list.items[slot] = last;
        list.items.pop_back();
        ++list.version;
        if (last != &c) {
            const IndexMembership& moved = *last->membership_;
            for (std::size_t j = 0; j < last->indexedIn_; ++j) {
                // The same list can sit at another position in the moved component's membership,
                // as its type may differ.
                if (moved.lists[j] == id) {
                    last->indexSlots_[j] = slot;
                    break;
                }
            }
        }
    }
    // Lets the component join its lists afresh when it is next added.
    c.indexedIn_ = 0;
}

void ComponentIndex::Clear() {
    for (auto& list : lists_) {
        list->items.clear();
        ++list->version;
    }
}

}  // namespace engine
