#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Trace.h"

namespace ui_testing {

// Collects the trace as "kind {members}" lines for the life of the recorder, leaving out the
// kinds it is told to skip.
class TraceRecorder : public engine::TraceWriter {
public:
    explicit TraceRecorder(std::vector<std::string> skipKinds = {}) : skip_(std::move(skipKinds)) {
        engine::Trace::SetWriter(this);
    }
    ~TraceRecorder() override { engine::Trace::SetWriter(nullptr); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    void Write(std::string_view kind, std::string_view body) override {
        for (const auto& s : skip_) {
            if (s == kind) {
                return;
            }
        }
        lines.push_back(std::string(kind) + " {" + std::string(body) + "}");
    }
    std::vector<std::string> lines;

private:
    std::vector<std::string> skip_;
};

}  // namespace ui_testing
