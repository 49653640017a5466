#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SceneWatch.h"

namespace engine::scene {
class Registry;
}

namespace engine {

class Runtime;

// Plays a scene anew whenever a file its world was built from changes on disk, and the game goes
// on: the files every document of the running world was read from (the project's and the scene's,
// with whatever they include) are watched, and a change loads and composes the scene into a fresh
// runtime while the running one plays on, with the values the run sets over the files' (the
// running world's DataOverrides) set again. Only when that succeeds does the running world go
// (what it saved flushed to the disk first; the saved progress stays in the process's store, where
// the fresh world reads it as a relaunch would) and the fresh one take its place, with its sound,
// vibration, screen and clocks, and start. When it fails, the errors (as the scene check gives
// them) go to the terminal once and stay in errors() until a later change loads; the running
// world is untouched, and each later change tries again.
class SceneReload {
public:
    using Clock = SceneWatch::Clock;

    // What the loop around the runtime does at each step of a swap.
    class Host {
    public:
        virtual ~Host() = default;
        // Before `fresh` loads: provide the loop's own services to its world.
        virtual void Prepare(Runtime& fresh) { (void)fresh; }
        // The fresh world has loaded and `running` is about to go: let go of it.
        virtual void Leaving(Runtime& running) { (void)running; }
        // The fresh runtime has taken the old one's place and is about to start: take it up.
        virtual void Swapped(Runtime& running) { (void)running; }
    };

    // Reloads `scene` for `host`; the lines about each reload go to `err`.
    SceneReload(const scene::Registry& registry, std::filesystem::path scene, Host& host,
                std::ostream& err);

    // Watches the files `running`'s world was read from (from `readSince` on), as they stand at
    // `now`: a file written since it was read is reloaded.
    void Watch(const Runtime& running, Clock::time_point now,
               std::filesystem::file_time_type readSince);
    // The file system's clock now: what the loop notes before it loads the scene, for Watch.
    static std::filesystem::file_time_type FileClockNow() {
        return std::filesystem::file_time_type::clock::now();
    }
    // Called every frame before the step, with the wall clock: when the watched files have changed,
    // reloads. True when a fresh runtime took `running`'s place (and has started); a start that
    // throws is a game error, left to the caller.
    bool Poll(std::unique_ptr<Runtime>& running, Clock::time_point now);

    // Why the last reload failed, a line each; empty since one succeeded (or before any).
    const std::vector<std::string>& errors() const { return errors_; }
    const SceneWatch& watch() const { return watch_; }

private:
    bool Reload(std::unique_ptr<Runtime>& running);

    const scene::Registry& registry_;
    std::filesystem::path scene_;
    Host& host_;
    std::ostream& err_;
    SceneWatch watch_;
    std::vector<std::string> errors_;
};

}  // namespace engine
