/*
 * Writes trace events to an open stream, one JSON object per line. While it lives it is the Trace
 * writer, and its log sink turns log messages into "log" events that come back through Write.
 */
#include "engine/platform/TraceFile.h"

#include <cmath>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

TraceFile::TraceFile(std::FILE* out, const Time& time)
    : out_(out), time_(time), logSink_(Log::AttachSink([](LogLevel, std::string_view text) {
          JsonText body;
          body.BeginObject().Key("text").String(text).EndObject();
          Trace::Emit("log", body);
      })) {
    Trace::SetWriter(this);
}

TraceFile::~TraceFile() {
    Log::DetachSink(logSink_);
    // Another writer may have been set since; only this one is cleared.
    if (Trace::Writer() == this) {
        Trace::SetWriter(nullptr);
    }
    std::fflush(out_);
}

void TraceFile::Write(std::string_view kind, std::string_view body) {
    JsonText head;
    // Game time to the microsecond: the same run gives the same text.
    const double t = std::round(time_.time() * 1e6) / 1e6;
    head.BeginObject()
        .Key("frame")
        .Int(time_.frameCount())
        .Key("t")
        .Double(t)
        .Key("kind")
        .String(kind);
    // Taken without closing the object, so the body's members can be appended before the brace
    // added by hand.
    line_ = head.str();
    if (!body.empty()) {
        line_ += ',';
        line_ += body;
    }
    line_ += "}\n";
    std::fwrite(line_.data(), 1, line_.size(), out_);
}

}  // namespace engine
