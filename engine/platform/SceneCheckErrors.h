#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The lines that say why `file` did not load or compose, from the exception `error` its loading
// threw: each of a scene error's lines (file, JSON path, message), each composition problem after
// the file's name, or the file's name and the message of anything else.
std::vector<std::string> SceneCheckErrors(const std::filesystem::path& file,
                                          const std::exception_ptr& error);

}  // namespace engine
