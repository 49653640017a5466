#include "engine/platform/SceneReload.h"

#include <ostream>
#include <utility>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/SceneCheckErrors.h"
#include "engine/scene/DataOverrides.h"

namespace engine {

SceneReload::SceneReload(const scene::Registry& registry, std::filesystem::path scene, Host& host,
                         std::ostream& err)
    : registry_(registry), scene_(std::move(scene)), host_(host), err_(err) {}

void SceneReload::Watch(const Runtime& running, Clock::time_point now,
                        std::filesystem::file_time_type readSince) {
    watch_.Watch(running.sources(), now, readSince);
}

bool SceneReload::Poll(std::unique_ptr<Runtime>& running, Clock::time_point now) {
    if (!watch_.Changed(now)) {
        return false;
    }
    const auto readSince = FileClockNow();
    if (!Reload(running)) {
        return false;
    }
    Watch(*running, now, readSince);
    return true;
}

bool SceneReload::Reload(std::unique_ptr<Runtime>& running) {
    auto fresh = std::make_unique<Runtime>(registry_);
    host_.Prepare(*fresh);
    // Values set for the run are set again in what the files hold now.
    if (auto* overrides = running->world().Find<scene::DataOverrides>()) {
        fresh->world().Provide<scene::DataOverrides>(overrides);
    }
    try {
        fresh->CheckScene(scene_);
    } catch (...) {
        errors_ = SceneCheckErrors(scene_, std::current_exception());
        err_ << scene_.string() << " changed and does not load; the last good world plays on:\n";
        for (const std::string& line : errors_) {
            err_ << line << '\n';
        }
        return false;
    }
    errors_.clear();
    host_.Leaving(*running);
    DataDirectory::FlushWrites();
    fresh->TakeOverFrom(*running);
    // The running world goes before the fresh one starts, so that what it keeps on leaving (the
    // miner's place, the store's last writes) is there for the fresh one to read.
    running.reset();
    running = std::move(fresh);
    host_.Swapped(*running);
    running->StartChecked();
    err_ << scene_.string() << " changed: reloaded\n";
    for (const std::string& warning : running->warnings()) {
        err_ << warning << '\n';
    }
    return true;
}

}  // namespace engine
