#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;

// The lists of a ComponentIndex that components of one dynamic type belong to, worked out once per
// type and widened as lists appear.
struct IndexMembership {
    std::vector<std::uint16_t> lists;
    std::size_t listsChecked = 0;
    // Components of the type attached to the scene so far, active or not.
    std::size_t attached = 0;
};

// The active components of one scene by type, kept by the scene at the moment a component's
// enable and disable steps run. Engine systems and managers ask for "every active T" here instead
// of walking the scene: the answer is a view of a list kept up to date, with no allocation and no
// cast. A list covers T and every type derived from it; it is made the first time T is asked for
// and kept from then on. The order is the order of activation, except that a removal moves the
// last entry into the gap.
class ComponentIndex {
public:
    // The active components of type T (or derived from it).
    template <class T>
    class View {
    public:
        class iterator {
        public:
            using iterator_category = std::random_access_iterator_tag;
            using value_type = T*;
            using difference_type = std::ptrdiff_t;
            using pointer = T* const*;
            using reference = T*;

            iterator() = default;
            explicit iterator(Component* const* at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(*at_); }
            iterator& operator++() {
                ++at_;
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++at_;
                return before;
            }
            bool operator==(const iterator&) const = default;

        private:
            Component* const* at_ = nullptr;
        };

        explicit View(const std::vector<Component*>& items) : items_(&items) {}
        iterator begin() const { return iterator(items_->data()); }
        iterator end() const { return iterator(items_->data() + items_->size()); }
        std::size_t size() const { return items_->size(); }
        bool empty() const { return items_->empty(); }
        T* operator[](std::size_t i) const { return static_cast<T*>((*items_)[i]); }

    private:
        const std::vector<Component*>* items_;
    };

    ComponentIndex();
    ~ComponentIndex();
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    template <class T>
    View<T> Active() {
        static_assert(std::is_base_of_v<Component, T>, "the index holds components");
        return View<T>(ListOf(std::type_index(typeid(T)), &Accepts<T>).items);
    }

    // A number that changes whenever the list of active T changes: a cache built from the list
    // stays good while it holds.
    template <class T>
    std::uint64_t Version() {
        return ListOf(std::type_index(typeid(T)), &Accepts<T>).version;
    }

private:
    friend class Scene;

    using AcceptFn = bool (*)(Component&);
    struct List {
        std::type_index type;
        AcceptFn accepts;
        std::vector<Component*> items;
        std::uint64_t version = 0;
        // Components attached to the scene that the list accepts, active or not.
        std::size_t room = 0;
    };
    template <class T>
    static bool Accepts(Component& c) {
        return dynamic_cast<T*>(&c) != nullptr;
    }

    List& ListOf(std::type_index type, AcceptFn accepts);
    IndexMembership& MembershipOf(Component& c);
    void InsertMissing(Component& c, const IndexMembership& membership);
    // Room in the list for `more` components, so that activating what the scene holds never grows
    // a list in play.
    static void MakeRoom(List& list, std::size_t more);

    // Called by the scene as a component is attached to one of its objects (active or not): its
    // type's membership is worked out and its lists get room for it.
    void Attached(Component& c);
    // And as it is destroyed: its lists keep the room they have, for the next of its kind.
    void Detached(Component& c);
    // Called by the scene as a component starts and stops being active.
    void Added(Component& c);
    void Removed(Component& c);
    void Clear();
    // The scene's components that may be active (it checks each), for filling a list made while
    // the scene runs.
    void SetActiveSource(const std::vector<Component*>* active) { active_ = active; }
    // The scene whose components (active or not) a new list makes room for.
    void SetScene(const Scene* scene) { scene_ = scene; }

    std::vector<std::unique_ptr<List>> lists_;
    std::unordered_map<std::type_index, std::uint16_t> listOfType_;
    std::unordered_map<std::type_index, IndexMembership> memberships_;
    const std::vector<Component*>* active_ = nullptr;
    const Scene* scene_ = nullptr;
};

}  // namespace engine
