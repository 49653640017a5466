#pragma once

#include <chrono>

namespace engine {

// The device's date and time, for the few records that keep wall-clock moments. The headless
// runner and the tests use a clock of their own so that runs repeat exactly.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemWallClock : public WallClock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace engine
