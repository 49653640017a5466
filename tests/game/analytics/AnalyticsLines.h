#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Trace.h"

namespace analytics_test {

// Keeps the "analytics" lines of the trace while it lives, each as the JSON object it carries.
class AnalyticsLines : public engine::TraceWriter {
public:
    AnalyticsLines() { engine::Trace::SetWriter(this); }
    ~AnalyticsLines() override { engine::Trace::SetWriter(nullptr); }
    AnalyticsLines(const AnalyticsLines&) = delete;
    AnalyticsLines& operator=(const AnalyticsLines&) = delete;

    void Write(std::string_view kind, std::string_view body) override {
        if (kind == "analytics") {
            lines.push_back(nlohmann::json::parse("{" + std::string(body) + "}"));
        }
    }

    // The lines of one call, in order.
    std::vector<nlohmann::json> Calls(std::string_view call) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& line : lines) {
            if (line.at("call") == call) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::vector<nlohmann::json> lines;
};

}  // namespace analytics_test
