/*
 * Records a running game: the input is written before each step and the state is hashed after some
 * of them. The calls must enclose every step in that order, since frames_ both numbers the checks
 * and gives the final count. The saved progress is read on construction, so that has to happen
 * before the game changes it.
 */
#include "engine/platform/ReplayRecorder.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/StateHash.h"

namespace engine {

std::optional<std::string> ReadProgress(const std::string& progressFile) {
    const std::filesystem::path file = DataDirectory::Get() / progressFile;
    std::error_code error;
    // With the error code passed in, a path that cannot be examined counts as no progress instead
    // of throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

ReplayRecorder::ReplayRecorder(const std::filesystem::path& file,
                               const std::filesystem::path& scene, std::uint64_t seed,
                               RecordingSetup setup)
    : setup_(std::move(setup)) {
    ReplayHeader header;
    // Made absolute so that the path still holds when the replay starts in another working
    // directory.
    header.scene = std::filesystem::absolute(scene);
    header.seed = seed;
    header.progressFile = setup_.progressFile;
    header.progress = ReadProgress(setup_.progressFile);
    writer_.emplace(file, header);
}

void ReplayRecorder::BeforeStep(double dt, const Input& input) {
    writer_->Frame(dt, RecordedInput::Capture(input));
    ++frames_;
}

void ReplayRecorder::AfterStep(Runtime& runtime) {
    const double real = runtime.world().time().realtimeSinceStartup();
    // One check at the first frame in each new second: at 2.02 the next is due at 3.0. A long step
    // to 5.4 gives a single check, then 6.0.
    if (real >= nextCheck_) {
        Check(runtime);
        nextCheck_ = std::floor(real) + 1.0;
    }
}

bool ReplayRecorder::Finish(Runtime& runtime) {
    // The final state gets a check too, unless the last step just made one; Reader refuses two for
    // the same frame.
    if (lastChecked_ != frames_) {
        Check(runtime);
    }
    return writer_->Close(frames_);
}

void ReplayRecorder::Check(Runtime& runtime) {
    writer_->Check({frames_, runtime.world().time().realtimeSinceStartup(),
                    StateHash(runtime, setup_.unhashedState)});
    lastChecked_ = frames_;
}

}  // namespace engine
