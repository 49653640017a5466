#pragma once

#include "engine/platform/ReplayFile.h"

namespace gemisles {

// What recordings and replays need of this game: its store file, and the store's path on this
// machine left out of the state hash.
engine::RecordingSetup GameRecording();

}  // namespace gemisles
