#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: plain text lines, each handed to every attached sink in the order the sinks
// were attached. The console sink (stderr) is on by default and shows warnings and errors; the
// attached sinks (tests, the trace) get every line whatever the console shows.
class Log {
public:
    using Sink = std::function<void(LogLevel level, std::string_view line)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Attaching returns an id for detaching; sinks must not attach or detach sinks themselves.
    static int AttachSink(Sink sink);
    static void DetachSink(int id);
    static void SetConsoleEnabled(bool enabled);
    // The least level the console shows: Warning unless set (Info for a verbose command line).
    static void SetConsoleLevel(LogLevel least);
};

// Records every line written while it is alive, for tests and tools that read the log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int sinkId_;
    std::vector<std::string> lines_;
};

}  // namespace engine
