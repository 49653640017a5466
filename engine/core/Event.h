#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/TraceValue.h"

namespace engine {

// A multicast event held by the component that raises it. Handlers are (object, member function)
// pairs compared by identity, so removing takes out exactly the handler that was added. Raising
// calls the handlers in the order they were added, synchronously; raising without handlers does
// nothing. Handlers added or removed while the event is being raised take effect from the next
// raise. Every raise is written to the trace when tracing is on.
template <class... Args>
class Event {
public:
    struct Handler {
        void* target = nullptr;
        void (*invoke)(void*, Args...) = nullptr;
        bool operator==(const Handler&) const = default;
    };

    // The handler that calls `Method` on `target`.
    template <auto Method, class C>
    static Handler Bind(C* target) {
        return Handler{static_cast<void*>(target),
                       [](void* t, Args... args) { (static_cast<C*>(t)->*Method)(args...); }};
    }

    Event(const char* source, const char* name) : source_(source), name_(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(Handler handler) { handlers_.push_back(handler); }

    // Removes the most recently added copy of the handler; an absent handler is ignored.
    void Remove(Handler handler) {
        for (std::size_t i = handlers_.size(); i-- > 0;) {
            if (handlers_[i] == handler) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    template <auto Method, class C>
    void Add(C* target) {
        Add(Bind<Method>(target));
    }

    template <auto Method, class C>
    void Remove(C* target) {
        Remove(Bind<Method>(target));
    }

    void Raise(Args... args) {
        if (Trace::Enabled()) {
            TraceRaise(args...);
        }
        if (handlers_.empty()) {
            return;
        }
        // Handlers are copied first, so that a handler may add or remove handlers; on the stack
        // for up to 64, more than the busiest event of the game has, in 1 KiB.
        constexpr std::size_t INLINE = 64;
        if (handlers_.size() <= INLINE) {
            Handler snapshot[INLINE];
            const std::size_t count = handlers_.size();
            for (std::size_t i = 0; i < count; ++i) {
                snapshot[i] = handlers_[i];
            }
            for (std::size_t i = 0; i < count; ++i) {
                snapshot[i].invoke(snapshot[i].target, args...);
            }
        } else {
            const std::vector<Handler> snapshot = handlers_;
            for (const Handler& h : snapshot) {
                h.invoke(h.target, args...);
            }
        }
    }

    std::size_t Count() const { return handlers_.size(); }
    bool Contains(Handler handler) const {
        for (const Handler& h : handlers_) {
            if (h == handler) {
                return true;
            }
        }
        return false;
    }
    const char* source() const { return source_; }
    const char* name() const { return name_; }

private:
    void TraceRaise(const Args&... args) const {
        JsonText body;
        body.BeginObject().Key("source").String(source_).Key("event").String(name_);
        body.Key("args").BeginArray();
        (TraceValue(body, args), ...);
        body.EndArray().EndObject();
        Trace::Emit("event", body);
    }

    const char* source_;
    const char* name_;
    std::vector<Handler> handlers_;
};

}  // namespace engine
