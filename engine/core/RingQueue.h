#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A first-in, first-out queue in one ring of slots that grows when full and never shrinks, so
// that a queue cycling through the same number of entries (a pool's idle copies) allocates
// nothing once it has reached its size.
template <class T>
class RingQueue {
public:
    explicit RingQueue(std::size_t capacity = 0) : slots_(capacity) {}

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    void push_back(T value) {
        if (count_ == slots_.size()) {
            Grow();
        }
        slots_[(head_ + count_) % slots_.size()] = std::move(value);
        ++count_;
    }
    T& front() { return slots_[head_]; }
    void pop_front() {
        head_ = (head_ + 1) % slots_.size();
        --count_;
    }

private:
    void Grow() {
        std::vector<T> grown(slots_.empty() ? 8 : slots_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) {
            grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
        }
        slots_ = std::move(grown);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace engine
