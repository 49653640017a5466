#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A component that adds its part to the summary of the game's state that the headless runner
// prints at the end of a run (--state). It writes members of the top-level object.
class StateReporter {
public:
    virtual ~StateReporter() = default;
    virtual void ReportState(nlohmann::json& state) const = 0;
};

}  // namespace engine
