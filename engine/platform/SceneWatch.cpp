/*
 * Polls a set of files and reports a change once the writing has settled. Watch records the
 * starting stamps; Changed looks again at most once per POLL_INTERVAL. The three stamp lists run
 * parallel to `files_`: what was last reported, the previous look, and a buffer for the next.
 */
#include "engine/platform/SceneWatch.h"

#include <utility>

namespace engine {

void SceneWatch::Watch(std::vector<std::filesystem::path> files, Clock::time_point now,
                       std::filesystem::file_time_type readSince) {
    files_ = std::move(files);
    taken_.assign(files_.size(), Stamp{});
    lastLook_.assign(files_.size(), Stamp{});
    look_.assign(files_.size(), Stamp{});
    Look(lastLook_);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!lastLook_[i].exists || lastLook_[i].written < readSince) {
            taken_[i] = lastLook_[i];
        } else {
            // Unlike any stamp a file has: the next look that finds it standing still reports it.
            taken_[i].size = static_cast<std::uintmax_t>(-1);
        }
    }
    nextLook_ = now + POLL_INTERVAL;
}

bool SceneWatch::Changed(Clock::time_point now) {
    if (now < nextLook_) {
        return false;
    }
    nextLook_ = now + POLL_INTERVAL;
    Look(look_);
    // Compared before the swap, while `lastLook_` is still the previous look; afterwards it holds
    // the newest.
    const bool settled = StoodStill();
    std::swap(look_, lastLook_);
    if (!settled || lastLook_ == taken_) {
        return false;
    }
    taken_ = lastLook_;
    return true;
}

// One file still being written holds back the whole set. A stamp that differs from the last look
// still counts as settled if the file is gone or its write time is older than SETTLED.
bool SceneWatch::StoodStill() const {
    const auto settledBefore = std::filesystem::file_time_type::clock::now() - SETTLED;
    for (std::size_t i = 0; i < look_.size(); ++i) {
        const Stamp& stamp = look_[i];
        if (!(stamp == lastLook_[i]) && stamp.exists && stamp.written > settledBefore) {
            return false;
        }
    }
    return true;
}

void SceneWatch::Look(std::vector<Stamp>& into) const {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        std::error_code error;
        Stamp stamp;
        stamp.written = std::filesystem::last_write_time(files_[i], error);
        // A successful file_size would clear the first error, so it is asked only when there was
        // none.
        if (!error) {
            stamp.size = std::filesystem::file_size(files_[i], error);
        }
        stamp.exists = !error;
        into[i] = error ? Stamp{} : stamp;
    }
}

}  // namespace engine
