#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class JsonText;
}

// Where the local outside services put what they would send: one JSON object per line in
// analytics.jsonl in the data directory, and the same object as an "analytics" line of the
// trace. When a line would take the file past ROTATE_AT bytes, the file first moves to
// analytics.jsonl.1 (replacing the previous one) and a new file begins. A file that cannot be
// written is reported in the log and the game goes on.
class AnalyticsFile {
public:
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";
    static constexpr std::string_view ROTATED_SUFFIX = ".1";
    static constexpr std::uintmax_t ROTATE_AT = 1024 * 1024;

    // `body` is one complete JSON object.
    void Record(const engine::JsonText& body);

private:
    // The file's paths in the current data directory.
    void Aim();

    bool aimed_ = false;
    unsigned aimedAt_ = 0;
    std::filesystem::path directory_;
    std::string path_;
    std::string rotated_;
};
