/*
 * Keeps, for each component type that has been asked for, a dense list of the active components it
 * accepts. ListOf creates a list on first request and fills it from the scene; after that Added
 * and Removed keep it current, while Attached and Detached track how much room it may need. Which
 * lists a type belongs to is worked out once per concrete type and shared by its components, each
 * of which records its own slot in every list.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

ComponentIndex::ComponentIndex() = default;
ComponentIndex::~ComponentIndex() = default;

ComponentIndex::List& ComponentIndex::ListOf(std::type_index type, AcceptFn accepts) {
    if (auto it = listOfType_.find(type); it != listOfType_.end()) {
        return *lists_[it->second];
    }
    // The id is the position in lists_ and never changes. Lists are held by pointer, so returned
    // references survive the growth of lists_.
    const auto id = static_cast<std::uint16_t>(lists_.size());
    lists_.push_back(std::make_unique<List>(List{type, accepts, {}, 0}));
    listOfType_.emplace(type, id);
    // Every type the scene holds learns whether it belongs (one component of each type is asked),
    // and the list gets room for all the scene's components it accepts.
    if (scene_ != nullptr) {
        scene_->ForEachObject([this](const SceneObject& object) {
            for (const auto& component : object.components()) {
                MembershipOf(*component);
            }
        });
    }
    // Components already active join the new list, in the order the scene keeps them.
    if (active_ != nullptr) {
        for (Component* c : *active_) {
            if (c->isActiveAndEnabled()) {
                InsertMissing(*c, MembershipOf(*c));
            }
        }
    }
    return *lists_[id];
}

IndexMembership& ComponentIndex::MembershipOf(Component& c) {
    IndexMembership* m = c.membership_;
    if (m == nullptr) {
        m = &memberships_[std::type_index(typeid(c))];
        c.membership_ = m;
    }
    // Resumes at the first list this type was not yet checked against. A newly matched list gets
    // room for the components already attached.
    for (; m->listsChecked < lists_.size(); ++m->listsChecked) {
        if (lists_[m->listsChecked]->accepts(c)) {
            assert(m->lists.size() < Component::MAX_INDEX_LISTS &&
                   "a component type belongs to more indexed lists than a component can hold");
            m->lists.push_back(static_cast<std::uint16_t>(m->listsChecked));
            MakeRoom(*lists_[m->listsChecked], m->attached);
        }
    }
    return *m;
}

void ComponentIndex::InsertMissing(Component& c, const IndexMembership& membership) {
    // indexedIn_ counts how many of the type's lists already hold the component, so a repeated
    // call adds nothing and a list created later is simply appended.
    for (; c.indexedIn_ < membership.lists.size(); ++c.indexedIn_) {
        List& list = *lists_[membership.lists[c.indexedIn_]];
        c.indexSlots_[c.indexedIn_] = static_cast<std::uint32_t>(list.items.size());
        list.items.push_back(&c);
        ++list.version;
    }
}

void ComponentIndex::MakeRoom(List& list, std::size_t more) {
    // Room counts attached components, active or not, so activating one need not reallocate. With
    // capacity 8 and room 9, 16 are reserved.
    list.room += more;
    if (list.items.capacity() < list.room) {
        list.items.reserve(std::max(list.room, 2 * list.items.capacity()));
    }
}

void ComponentIndex::Attached(Component& c) {
    // Membership comes first: lists matched here get room for the earlier components, and the loop
    // below then adds one for this one.
    IndexMembership& m = MembershipOf(c);
    ++m.attached;
    for (const std::uint16_t id : m.lists) {
        MakeRoom(*lists_[id], 1);
    }
}

void ComponentIndex::Detached(Component& c) {
    IndexMembership& m = MembershipOf(c);
    --m.attached;
    for (const std::uint16_t id : m.lists) {
        --lists_[id]->room;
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
        // The last item fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
        list.items[slot] = last;
        list.items.pop_back();
        ++list.version;
        // The moved component may be of another type and hold this list at a different position,
        // so its slot is found by list id.
        if (last != &c) {
            const IndexMembership& moved = *last->membership_;
            for (std::size_t j = 0; j < last->indexedIn_; ++j) {
                if (moved.lists[j] == id) {
                    last->indexSlots_[j] = slot;
                    break;
                }
            }
        }
    }
    c.indexedIn_ = 0;
}

void ComponentIndex::Clear() {
    // Only the items go; the lists, their room and the memberships stay, and the components' own
    // indexedIn_ is not touched.
    for (auto& list : lists_) {
        list->items.clear();
        ++list->version;
    }
}

}  // namespace engine
