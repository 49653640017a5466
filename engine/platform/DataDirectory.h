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
    // Changes whenever the directory is overridden or the override cleared, so that whoever
    // keeps paths inside it knows when to work them out again.
    static unsigned Version();

    // Waits until the writes into the data directory that are still under way have reached the
    // disk: the window calls it when the game loses focus, since the player may close it then
    // without quitting. Whoever writes in the background says once how to wait for it.
    static void FlushWrites();
    static void OnFlushWrites(void (*flush)());
};

}  // namespace engine
