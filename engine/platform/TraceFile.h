#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Trace.h"

namespace engine {

class Time;

// Writes the trace as JSON Lines, each {"frame": n, "t": game seconds, "kind": ..., ...}, and
// copies every log line into it as {"kind": "log", "text": ...}. Attached for its lifetime.
class TraceFile : public TraceWriter {
public:
    // `out` stays owned by the caller (stdout or an opened file).
    TraceFile(std::FILE* out, const Time& time);
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    void Write(std::string_view kind, std::string_view body) override;

private:
    std::FILE* out_;
    const Time& time_;
    int logSink_;
    std::string line_;
};

}  // namespace engine
