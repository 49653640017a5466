#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace gemisles {

// How every line the binary writes for a command begins: "gemisles COMMAND: ".
std::string Voice(std::string_view command);

// A stream that begins each line written to it with the command's voice, for the lines that
// the engine's runners and the game write without knowing which command runs them.
class VoicedLines : public std::ostream {
public:
    VoicedLines(std::ostream& to, std::string_view command);
    ~VoicedLines() override;

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(std::ostream& to, std::string voice) : to_(to), voice_(std::move(voice)) {}

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        std::ostream& to_;
        std::string voice_;
        bool lineStart_ = true;
    };

    Buffer buffer_;
};

}  // namespace gemisles
