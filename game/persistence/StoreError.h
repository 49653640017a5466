#pragma once

#include <stdexcept>
#include <string>

// A failure to load or save the store file, with what went wrong, the lower-level reason (an
// operating-system or zlib message) when there is one, and where in the file or the save it
// happened.
class StoreError : public std::runtime_error {
public:
    // Format: the file is not a store file at all; the store sets it aside and starts afresh.
    // Read: a store file that cannot be read; the store goes on with an empty map.
    // Write: a save that did not replace the file; the previous file is left as it was.
    enum class Kind { Format, Read, Write };

    StoreError(Kind kind, const std::string& message, std::string where, std::string cause = {})
        : std::runtime_error(message),
          kind_(kind),
          where_(std::move(where)),
          cause_(std::move(cause)) {}

    Kind GetKind() const { return kind_; }
    const std::string& Where() const { return where_; }
    const std::string& Cause() const { return cause_; }

private:
    Kind kind_;
    std::string where_;
    std::string cause_;
};
