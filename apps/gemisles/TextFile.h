#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace gemisles {

// Writes `text` to `file`, replacing it; false with "cannot write FILE: why" on `err` when it
// cannot.
bool WriteText(const std::filesystem::path& file, const std::string& text, std::ostream& err);

}  // namespace gemisles
