/*
 * Passes each line to the stderr console if its level is high enough, then to every attached sink
 * whatever the level. The static methods share one state, created on first use. LogCapture is a
 * client of the same sink list, attached from construction to destruction.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Warning;
    std::shared_ptr<spdlog::logger> consoleLogger;
};

LogState& State() {
    static LogState state;
    return state;
}

// Built once and kept, because spdlog registers the logger by name and throws on a second one with
// the same name.
spdlog::logger& Console() {
    auto& state = State();
    if (!state.consoleLogger) {
        state.consoleLogger = spdlog::stderr_color_st("gemisles");
        state.consoleLogger->set_pattern("%^[%l]%$ %v");
    }
    return *state.consoleLogger;
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
    auto& state = State();
    // Relies on LogLevel being declared from least to most severe.
    if (state.console && level >= state.consoleLevel) {
        switch (level) {
            case LogLevel::Info:
                // The line goes in as an argument, so braces in it are not read as format fields.
                Console().info("{}", line);
                break;
            case LogLevel::Warning:
                Console().warn("{}", line);
                break;
            case LogLevel::Error:
                Console().error("{}", line);
                break;
        }
    }
    // Attaching or detaching inside a sink would invalidate this loop's iterators.
    for (const auto& entry : state.sinks) {
        entry.sink(level, line);
    }
}

int Log::AttachSink(Sink sink) {
    auto& state = State();
    // Ids count up and are not handed out again on detaching, so a stale id cannot remove a newer
    // sink.
    const int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::DetachSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

void Log::SetConsoleLevel(LogLevel least) {
    State().consoleLevel = least;
}

// The sink holds this, so the destructor must detach it. It is attached before lines_ is
// constructed, which works because AttachSink itself writes no line.
LogCapture::LogCapture()
    : sinkId_(
          Log::AttachSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {
}

LogCapture::~LogCapture() {
    Log::DetachSink(sinkId_);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [text](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

}  // namespace engine
