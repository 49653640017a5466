/*
 * Keeps one handler list per signal type and calls through it with type-erased pointers. Subscribe
 * and Unsubscribe build the same target and function pair from the same template arguments, which
 * is how a handler is found again. Targets are not owned, so they must unsubscribe before they are
 * destroyed.
 */
#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::di {

// Delivers signals (plain value types) to the handlers subscribed for their type, synchronously
// and in the order subscribed. Handlers are (object, member function) pairs compared by identity.
class SignalBus {
public:
    template <class Signal, auto Method, class C>
    void Subscribe(C* target) {
        list<Signal>().push_back(MakeHandler<Signal, Method>(target));
    }

    // C is part of the handler's identity, so pass the same pointer type as when subscribing. Only
    // the first match goes: a handler subscribed twice still runs once per signal.
    template <class Signal, auto Method, class C>
    void Unsubscribe(C* target) {
        auto& handlers = list<Signal>();
        const Handler h = MakeHandler<Signal, Method>(target);
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->target == h.target && it->invoke == h.invoke) {
                handlers.erase(it);
                return;
            }
        }
    }

    template <class Signal>
    void Fire(const Signal& signal) {
        // Iterates a copy because handlers may subscribe or unsubscribe while running. Such
        // changes take effect from the next Fire; a handler removed midway is still called this
        // time.
        const std::vector<Handler> snapshot = list<Signal>();
        for (const Handler& h : snapshot) {
            h.invoke(h.target, &signal);
        }
    }

    template <class Signal>
    std::size_t SubscriberCount() {
        return list<Signal>().size();
    }

private:
    struct Handler {
        void* target;
        void (*invoke)(void*, const void*);
    };

    template <class Signal, auto Method, class C>
    static Handler MakeHandler(C* target) {
        return Handler{target, [](void* t, const void* s) {
                           (static_cast<C*>(t)->*Method)(*static_cast<const Signal*>(s));
                       }};
    }

    template <class Signal>
    std::vector<Handler>& list() {
        return handlers_[std::type_index(typeid(Signal))];
    }

    std::unordered_map<std::type_index, std::vector<Handler>> handlers_;
};

}  // namespace engine::di
