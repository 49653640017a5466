#pragma once

#include <string_view>

#include "engine/core/JsonText.h"

namespace engine {

// Receives the observable happenings of a run, one per call. The headless runner's writer adds
// the frame number and game time to each and writes JSON Lines.
class TraceWriter {
public:
    virtual ~TraceWriter() = default;
    // `body` holds the happening's own members ("source", "args", ...) as the inside of an object.
    virtual void Write(std::string_view kind, std::string_view body) = 0;
};

// The process-wide trace channel. Off (no writer) unless a runner or a test attaches one;
// producers check Enabled() before building a line, so an untraced run pays one branch.
class Trace {
public:
    static bool Enabled() { return writer_ != nullptr; }
    static void SetWriter(TraceWriter* writer) { writer_ = writer; }
    static TraceWriter* Writer() { return writer_; }

    // `body` must be an object built with JsonText; its braces are dropped.
    static void Emit(std::string_view kind, const JsonText& body);

private:
    static inline TraceWriter* writer_ = nullptr;
};

}  // namespace engine
