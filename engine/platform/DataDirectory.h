#pragma once

#include <filesystem>

namespace engine {

// The per-application persistent data directory. By default $XDG_DATA_HOME/gemisles, else
// ~/.local/share/gemisles; the --data-dir flag of every subcommand overrides it for the process.
class DataDirectory {
public:
    static std::filesystem::path Get();
    static void Override(std::filesystem::path dir);
    static void ClearOverride();
    static std::filesystem::path Default();
};

}  // namespace engine
